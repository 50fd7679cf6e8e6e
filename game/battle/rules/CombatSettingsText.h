#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/battle/rules/CombatSettings.h"

namespace vestrel {

// A battle set-up as "KEY VALUE" lines, so a record of a battle set up by its caller can build
// that battle again: every value of CombatSettingsValues, the heroes and cards by their names.
class CombatSettingsText {
public:
  using Line = std::pair<std::string, std::string>;

  static std::vector<Line> Lines(const CombatSettingsValues& values);
  // The set-up the lines give, its heroes and cards looked up in the loaded asset library; false
  // with the reason at the first line that does not fit or the first value that is missing.
  static bool Read(const std::vector<Line>& lines, CombatSettingsValues& values, std::string* error);
};

}  // namespace vestrel
