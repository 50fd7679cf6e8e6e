/*
 * Cuts triangle meshes down to a rectangle and into grid cells. Cut loads a whole parallelogram
 * quad, or one triangle at a time, into _polygon; CutPolygon finds the grid cells its bounds
 * touch, and ClipToCell trims the polygon to each of them and appends what is left as a triangle
 * fan. Output gathers in _vertices and _indices across those steps and is cleared only at the
 * start of the next Cut, so it has to be used before then.
 */
#include "engine/render/GeometryClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
  return Vertex{Vector2::LerpUnclamped(a.position, b.position, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
                a.color * (1.0f - t) + b.color * t};
}

// The tolerance is absolute up to magnitude 1 and relative above it: 0.5 and 0.502 differ, while
// 1000 and 1000.9 count as near.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }

bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

bool Near(const Color& a, const Color& b) { return Near(a.r, b.r) && Near(a.g, b.g) && Near(a.b, b.b) && Near(a.a, b.a); }

// Corners 0 1 2 3 where 0 + 2 == 1 + 3 for position, uv and colour: one affine map covers both
// triangles, so the quad may be cut as a single polygon.
bool IsParallelogram(std::span<const Vertex> v) {
  return Near(v[0].position + v[2].position, v[1].position + v[3].position) &&
         Near(v[0].uv + v[2].uv, v[1].uv + v[3].uv) && Near(v[0].color + v[2].color, v[1].color + v[3].color);
}

bool IsQuad(std::span<const Vertex> vertices, std::span<const int> indices) {
  static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
  return vertices.size() == 4 && indices.size() == 6 && std::equal(indices.begin(), indices.end(), QUAD);
}

// Keeps the part of polygon `in` on the inside of one axis-aligned edge.
template <typename Inside, typename Crossing>
void ClipEdge(const std::vector<Vertex>& in, std::vector<Vertex>& out, Inside inside, Crossing crossing) {
  // Walks the edges a to b, wrapping from the last corner to the first, keeps each inside corner
  // and adds a point where an edge changes sides. The output is cleared first, so it must not be
  // the input vector; an empty input gives an empty output.
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % in.size()];
    bool aIn = inside(a);
    bool bIn = inside(b);
    if (aIn) out.push_back(a);
    if (aIn != bIn) out.push_back(crossing(a, b));
  }
}

}  // namespace

bool GeometryClipper::NeedsCutting(std::span<const Vertex> vertices, const Rect& area, float maxCell) {
  if (vertices.empty()) return false;
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (const Vertex& v : vertices) {
    // A non-finite position asks for cutting, because CutPolygon is where such pieces are dropped.
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return true;
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  bool inside = left >= area.xMin() && right <= area.xMax() && top >= area.yMin() && bottom <= area.yMax();
  // The size tests are negated so that a NaN maxCell also answers true; Cut then produces nothing
  // for it.
  return !inside || !(right - left <= maxCell) || !(bottom - top <= maxCell);
}

void GeometryClipper::Cut(std::span<const Vertex> vertices, std::span<const int> indices, const Rect& area,
                          float maxCell) {
  _vertices.clear();
  _indices.clear();
  // An empty area, a NaN maxCell or one below 1 leaves the clipper empty. The lower limit also
  // bounds how many cells the grid can have.
  if (area.width <= 0.0f || area.height <= 0.0f || !(maxCell >= 1.0f)) return;
  if (IsQuad(vertices, indices) && IsParallelogram(vertices)) {
    _polygon.assign(vertices.begin(), vertices.end());
    CutPolygon(area, maxCell);
    return;
  }
  // Leftover indices that do not fill a triangle are ignored. Each index must be a valid position
  // in vertices.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    _polygon.assign({vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                     vertices[static_cast<std::size_t>(indices[i + 2])]});
    CutPolygon(area, maxCell);
  }
}

void GeometryClipper::CutPolygon(const Rect& area, float maxCell) {
  float left = _polygon[0].position.x, right = left, top = _polygon[0].position.y, bottom = top;
  for (const Vertex& v : _polygon) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;  // nowhere to draw it
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  // Narrowing the bounds to the area means only cells that can hold something visible are visited.
  left = std::max(left, area.xMin());
  right = std::min(right, area.xMax());
  top = std::max(top, area.yMin());
  bottom = std::min(bottom, area.yMax());
  if (!(left < right) || !(top < bottom)) return;  // outside or empty
  // Cells lie on a fixed grid from the area's corner, so neighbouring pieces share exact edges.
  const auto first = [&](float from, float origin) { return std::floor((from - origin) / maxCell); };
  // With the area starting at 0, maxCell 100 and bounds from 150 to 320, the first column is
  // floor(1.5) = 1, and columns 1, 2 and 3 are visited, the last starting at 300.
  for (float row = first(top, area.y); area.y + row * maxCell < bottom; row += 1.0f) {
    for (float column = first(left, area.x); area.x + column * maxCell < right; column += 1.0f) {
      Rect cell{area.x + column * maxCell, area.y + row * maxCell, maxCell, maxCell};
      // The last row and column may overhang the area: in one 250 wide with cells of 100, the
      // third column shrinks to 200..250.
      ClipToCell(Rect::Intersection(cell, area));
    }
  }
}

void GeometryClipper::ClipToCell(const Rect& cell) {
  const float x0 = cell.xMin(), x1 = cell.xMax(), y0 = cell.yMin(), y1 = cell.yMax();
  auto atX = [](float x) {
    return [x](const Vertex& a, const Vertex& b) {
      // ClipEdge asks for a crossing only when a and b lie on different sides, so the divisor is
      // not zero.
      Vertex v = Lerp(a, b, (x - a.position.x) / (b.position.x - a.position.x));
      // Interpolation may round to just beside the line; writing the exact value keeps the edges
      // of neighbouring cells identical.
      v.position.x = x;
      return v;
    };
  };
  auto atY = [](float y) {
    return [y](const Vertex& a, const Vertex& b) {
      Vertex v = Lerp(a, b, (y - a.position.y) / (b.position.y - a.position.y));
      v.position.y = y;
      return v;
    };
  };
  // _polygon is only read, since it is needed again for the next cell. The four passes alternate
  // between the other two buffers, and the result ends in _scratch.
  ClipEdge(_polygon, _piece, [x0](const Vertex& v) { return v.position.x >= x0; }, atX(x0));
  ClipEdge(_piece, _scratch, [x1](const Vertex& v) { return v.position.x <= x1; }, atX(x1));
  ClipEdge(_scratch, _piece, [y0](const Vertex& v) { return v.position.y >= y0; }, atY(y0));
  ClipEdge(_piece, _scratch, [y1](const Vertex& v) { return v.position.y <= y1; }, atY(y1));
  if (_scratch.size() < 3) return;
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), _scratch.begin(), _scratch.end());
  // Clipping a convex polygon by straight lines leaves it convex, so a fan from its first corner
  // covers it: five corners give 0 1 2, 0 2 3 and 0 3 4, offset by base.
  for (int i = 1; i + 1 < static_cast<int>(_scratch.size()); ++i) {
    _indices.insert(_indices.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace engine
