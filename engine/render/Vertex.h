#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// One corner of drawn geometry: position in output pixels (origin top-left, y down), texture
// coordinate (0..1, origin top-left of the picture) and a colour that tints the texture.
struct Vertex {
  Vector2 position;
  Vector2 uv;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
