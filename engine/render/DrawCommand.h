#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/BlendMode.h"
#include "engine/render/FontStyle.h"
#include "engine/render/Vertex.h"

namespace engine {

// One entry of the null renderer's display list, so tests can check what was drawn and in what order.
struct DrawCommand {
  enum class Kind { Quad, Triangles, Text, PushClip, PopClip, PushTarget, PopTarget };

  Kind kind = Kind::Quad;
  std::string texture;            // texture name (PushTarget: the target's); empty for untextured geometry and text
  std::vector<Vertex> vertices;   // quads: the four corners; triangles: expanded by index; text: the box
  BlendMode blend = BlendMode::Alpha;
  std::string text;
  FontStyle style;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // text colour; for quads the first corner's colour
  Rect clip{0.0f, 0.0f, 0.0f, 0.0f};    // PushClip: the effective (intersected) clip
};

}  // namespace engine
