#pragma once

#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Vertex.h"

namespace engine {

// Cuts triangles to an area, and that area into cells no larger than a given size, interpolating
// texture coordinates and colours, so that no piece handed to a backend reaches far past what is
// visible. Software rasterisers misbehave on very large textured rects (mirrored or turned ones
// crash SDL's), and a flipped line of big text is exactly that.
class GeometryClipper {
public:
  // Geometry within area and at most maxCell wide and high goes through untouched.
  static bool NeedsCutting(std::span<const Vertex> vertices, const Rect& area, float maxCell);

  // Replaces what the clipper holds with the parts of the triangles inside area, no part wider or
  // taller than maxCell. A quad (4 vertices as 0 1 2, 0 2 3) whose corners and attributes form a
  // parallelogram is cut as one piece, so an axis-aligned rect stays a rect per cell.
  void Cut(std::span<const Vertex> vertices, std::span<const int> indices, const Rect& area, float maxCell);

  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<int>& indices() const { return _indices; }

private:
  void CutPolygon(const Rect& area, float maxCell);
  void ClipToCell(const Rect& cell);

  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  // Reused between calls so steady frames do not allocate.
  std::vector<Vertex> _polygon;
  std::vector<Vertex> _piece;
  std::vector<Vertex> _scratch;
};

}  // namespace engine
