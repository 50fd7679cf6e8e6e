#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// A painted picture: straight-alpha RGBA rows, top row first.
struct Picture {
  std::string reference;  // "Pictures/Maze/Part1/crossRoads"
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The maze's four sprite sets of 37 pictures each, one palette per floor part.
std::vector<Picture> PaintMazeSprites();

}  // namespace art
