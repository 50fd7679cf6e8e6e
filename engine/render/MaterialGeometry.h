#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Vertex.h"

namespace engine {

// Geometry work behind the materials: measuring where a vertex lies on its picture, cutting
// triangles along lines so that anything linear in that measure is exact at the vertices, and the
// fixed noise of the dissolve. Plain functions on vertex lists, so they are tested without a backend.
class MaterialGeometry {
public:
  // Cells per side of the dissolve's noise grid.
  static constexpr int DISSOLVE_CELLS = 16;

  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() { vertices.clear(); indices.clear(); }
  };

  // Where a texture coordinate lies across the picture along angleDegrees (0: u grows, 90: v
  // grows): 0 at the first corner reached, 1 at the last, whatever the angle.
  static float Across(Vector2 uv, float angleDegrees);

  // Cuts every triangle wherever measure(vertex) crosses one of cuts (any order), so that each
  // piece lies between two neighbouring cuts. Positions, texture coordinates and colours are
  // interpolated along the cut edges. out is replaced.
  static void Cut(std::span<const Vertex> vertices, std::span<const int> indices,
                  const std::function<float(const Vertex&)>& measure, std::span<const float> cuts, Mesh& out);

  // Cuts along the dissolve grid's lines in texture space, so every piece lies in one cell.
  static void CutToCells(std::span<const Vertex> vertices, std::span<const int> indices, Mesh& out, Mesh& scratch);
  // The grid cell of a piece, from its triangle's centre; both in 0..DISSOLVE_CELLS - 1.
  static std::pair<int, int> CellOf(const Vertex& a, const Vertex& b, const Vertex& c);
  // The dissolve's noise of a cell, fixed for every run and machine: [0, 1).
  static float CellNoise(int x, int y);
};

}  // namespace engine
