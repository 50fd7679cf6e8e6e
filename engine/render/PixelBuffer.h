#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A picture read back from the renderer: tightly packed RGBA rows, top row first.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  Color ColorAt(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
};

}  // namespace engine
