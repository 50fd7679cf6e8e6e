#pragma once

#include <string>
#include <vector>

namespace vestrel {

class MazeGenerator;
class MictlanData;
class MictlanSettingsSO;

// Checks a generated floor against the generator's rules: its size and counts, walls that agree
// on both sides and close the border, one start (a three-way junction outside every room, empty),
// one exit (a dead end, empty) reachable from it, the super boss exactly from its floor on, one
// find per tile, nothing shown on holes, and the run's records in the saved order. Each problem
// is one line; none means the floor keeps every rule.
std::vector<std::string> CheckMazeFloor(const MazeGenerator& generator, const MictlanData& run,
                                        const MictlanSettingsSO& settings);

}  // namespace vestrel
