#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Geometry of one graphic in its rect's local space (y up), before it is projected to the screen.
// Texture coordinates use the renderer's convention: (0, 0) is the top left of the picture.
struct UIMesh {
  struct Vertex {
    Vector2 position;
    Vector2 uv;
  };

  std::vector<Vertex> vertices;
  std::vector<int> indices;  // triangles
  int quadCount = 0;         // quads added with AddQuad

  bool empty() const { return indices.empty(); }
  // Nothing but one AddQuad: drawable as a plain quad.
  bool isSingleQuad() const { return quadCount == 1 && vertices.size() == 4; }

  // An axis-aligned quad; uv is given as the picture fractions (u from the left, v from the bottom)
  // of the quad's bottom-left and top-right corners.
  void AddQuad(const Rect& area, Vector2 uvMin, Vector2 uvMax);
  // Triangle fan around the first point.
  void AddFan(const std::vector<Vertex>& points);
};

}  // namespace engine
