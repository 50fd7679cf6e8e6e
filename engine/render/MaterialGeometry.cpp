/*
 * Cuts textured triangles along lines of a measured value and supplies the grid and noise for
 * dissolving. Cut is the general tool, slicing each triangle at sorted values of any measure given
 * to it. CutToCells builds the grid directly for a plain flat quad and otherwise runs Cut twice,
 * first along u and then along v. CellOf finds the cell of a resulting triangle, and CellNoise
 * gives that cell a repeatable value.
 */
#include "engine/render/MaterialGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  Vertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = Color::LerpUnclamped(a.color, b.color, t);
  return v;
}

// Splits a convex polygon by the line measure == c into the part below and the part above.
void Split(const std::vector<Vertex>& poly, const std::vector<float>& d, float c, std::vector<Vertex>& below,
           std::vector<float>& belowD, std::vector<Vertex>& above, std::vector<float>& aboveD) {
  // The values in d run parallel to the corners in poly, and the outputs must not be the inputs
  // because they are cleared first. A corner exactly on the line goes to both sides; the strict
  // comparisons below keep it from being added again as a crossing.
  below.clear();
  belowD.clear();
  above.clear();
  aboveD.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const bool inBelow = d[i] <= c;
    const bool inAbove = d[i] >= c;
    if (inBelow) { below.push_back(poly[i]); belowD.push_back(d[i]); }
    if (inAbove) { above.push_back(poly[i]); aboveD.push_back(d[i]); }
    const bool crosses = (d[i] < c && d[j] > c) || (d[i] > c && d[j] < c);
    if (crosses) {
      // For corners at 0.2 and 0.6 and a cut at 0.3, t is 0.1 / 0.4 = 0.25. This takes the measure
      // to change evenly along an edge.
      const float t = (c - d[i]) / (d[j] - d[i]);
      const Vertex v = Between(poly[i], poly[j], t);
      below.push_back(v);
      // The new corner is recorded as exactly c instead of being measured again, so rounding
      // cannot put it on the wrong side of the line.
      belowD.push_back(c);
      above.push_back(v);
      aboveD.push_back(c);
    }
  }
}

// Appends to the mesh, shifting indices by the vertices already there. The polygon must be convex;
// one with fewer than three corners adds nothing.
void EmitFan(const std::vector<Vertex>& poly, MaterialGeometry::Mesh& out) {
  if (poly.size() < 3) return;
  const int base = static_cast<int>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
    out.indices.push_back(base);
    out.indices.push_back(base + i);
    out.indices.push_back(base + i + 1);
  }
}

}  // namespace

float MaterialGeometry::Across(Vector2 uv, float angleDegrees) {
  const float rad = angleDegrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  const float span = std::abs(c) + std::abs(s);
  // Dividing by span makes the unit square run from exactly 0 to 1 at any angle. At 45 degrees the
  // corner (1, 1) gives 0.707 / 1.414 + 0.5 = 1. The span cannot be zero, as sine and cosine never
  // vanish together.
  return ((uv.x - 0.5f) * c + (uv.y - 0.5f) * s) / span + 0.5f;
}

void MaterialGeometry::Cut(std::span<const Vertex> vertices, std::span<const int> indices,
                           const std::function<float(const Vertex&)>& measure, std::span<const float> cuts, Mesh& out) {
  // Clearing comes first, so the input spans must not point into out.
  out.Clear();
  std::vector<float> sorted(cuts.begin(), cuts.end());
  std::sort(sorted.begin(), sorted.end());
  std::vector<Vertex> rest, restNext, piece;
  std::vector<float> restD, restNextD, pieceD;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    rest = {vertices[static_cast<std::size_t>(indices[t])], vertices[static_cast<std::size_t>(indices[t + 1])],
            vertices[static_cast<std::size_t>(indices[t + 2])]};
    restD = {measure(rest[0]), measure(rest[1]), measure(rest[2])};
    const float lo = std::min({restD[0], restD[1], restD[2]});
    const float hi = std::max({restD[0], restD[1], restD[2]});
    // Peel off the part below each cut in turn; what is left lies above every cut passed.
    for (float c : sorted) {
      // Cuts at or outside the triangle's range would peel off nothing. The original lo and hi
      // stay usable because the remainder keeps the highest corner. A repeated cut peels only the
      // two corners on the line, which EmitFan drops.
      if (c <= lo) continue;
      if (c >= hi) break;
      Split(rest, restD, c, piece, pieceD, restNext, restNextD);
      EmitFan(piece, out);
      std::swap(rest, restNext);
      std::swap(restD, restNextD);
    }
    EmitFan(rest, out);
  }
}

namespace {

// A picture drawn as one flat quad (what most images are) maps texture space to the screen by one
// affine map: its cells are made directly, without cutting.
bool CellsOfQuad(std::span<const Vertex> vertices, std::span<const int> indices, MaterialGeometry::Mesh& out) {
  constexpr int N = MaterialGeometry::DISSOLVE_CELLS;
  if (vertices.size() != 4 || indices.size() != 6) return false;
  const Vertex& a = vertices[0];
  const Vector2 e1 = vertices[1].uv - a.uv, e2 = vertices[3].uv - a.uv;
  const float det = e1.x * e2.y - e1.y * e2.x;
  // Texture coordinates that span almost no area cannot be inverted, so such a quad is left to the
  // general path. A false return from this function leaves out untouched.
  if (std::abs(det) < 1e-8f) return false;
  const Vector2 f1 = vertices[1].position - a.position, f2 = vertices[3].position - a.position;
  // Solves uv = a.uv + e1 * s + e2 * t and applies the same s and t to the position edges: corner
  // 1 has s = 1, t = 0 and lands on its own position.
  auto map = [&](Vector2 uv) {
    const Vector2 d = uv - a.uv;
    const float s = (d.x * e2.y - d.y * e2.x) / det;
    const float t = (e1.x * d.y - e1.y * d.x) / det;
    return a.position + f1 * s + f2 * t;
  };
  float u0 = a.uv.x, u1 = a.uv.x, v0 = a.uv.y, v1 = a.uv.y;
  for (const Vertex& v : vertices) {
    // One colour and a rectangle in texture space whose corners land where the map says.
    if (v.color != a.color) return false;
    // Corners 0, 1 and 3 define the map, so this mainly tests corner 2; a trapezoid fails here.
    if (std::abs(map(v.uv).x - v.position.x) > 0.01f || std::abs(map(v.uv).y - v.position.y) > 0.01f) return false;
    u0 = std::min(u0, v.uv.x);
    u1 = std::max(u1, v.uv.x);
    v0 = std::min(v0, v.uv.y);
    v1 = std::max(v1, v.uv.y);
  }
  for (const Vertex& v : vertices) {
    // Exact comparison works because the bounds were copied from these same coordinates. A
    // rectangle turned in texture space is turned away.
    const bool cornerU = v.uv.x == u0 || v.uv.x == u1, cornerV = v.uv.y == v0 || v.uv.y == v1;
    if (!cornerU || !cornerV) return false;
  }
  // The two triangles of a quad as meshes lay them out.
  static constexpr std::array<int, 6> QUAD{0, 1, 2, 0, 2, 3};
  if (!std::equal(QUAD.begin(), QUAD.end(), indices.begin())) return false;
  out.Clear();
  for (int j = 0; j < N; ++j) {
    // Cells are trimmed to the picture's own range. If N were 10, a range of 0.25 to 0.5 would
    // give strips 0.25..0.3, 0.3..0.4 and 0.4..0.5; cells with no overlap are skipped.
    const float cy0 = std::max(v0, static_cast<float>(j) / N), cy1 = std::min(v1, static_cast<float>(j + 1) / N);
    if (cy1 <= cy0) continue;
    for (int i = 0; i < N; ++i) {
      const float cx0 = std::max(u0, static_cast<float>(i) / N), cx1 = std::min(u1, static_cast<float>(i + 1) / N);
      if (cx1 <= cx0) continue;
      const int base = static_cast<int>(out.vertices.size());
      for (const Vector2 uv : {Vector2{cx0, cy0}, Vector2{cx1, cy0}, Vector2{cx1, cy1}, Vector2{cx0, cy1}}) {
        out.vertices.push_back(Vertex{map(uv), uv, a.color});
      }
      for (int k : QUAD) out.indices.push_back(base + k);
    }
  }
  return true;
}

}  // namespace

void MaterialGeometry::CutToCells(std::span<const Vertex> vertices, std::span<const int> indices, Mesh& out,
                                  Mesh& scratch) {
  if (CellsOfQuad(vertices, indices, out)) return;
  // Built once, on first use. Only the inner lines are listed, since the outer borders 0 and 1
  // separate no cells.
  static const std::vector<float> LINES = [] {
    std::vector<float> lines;
    for (int i = 1; i < DISSOLVE_CELLS; ++i) lines.push_back(static_cast<float>(i) / DISSOLVE_CELLS);
    return lines;
  }();
  // The second pass reads scratch while writing out, so the two must be different meshes.
  Cut(vertices, indices, [](const Vertex& v) { return v.uv.x; }, LINES, scratch);
  Cut(scratch.vertices, scratch.indices, [](const Vertex& v) { return v.uv.y; }, LINES, out);
}

std::pair<int, int> MaterialGeometry::CellOf(const Vertex& a, const Vertex& b, const Vertex& c) {
  // Corners of cut triangles can lie on a line shared by two cells, but the centre falls inside
  // one. Clamping puts a centre at or beyond the border into the nearest edge cell.
  const Vector2 centre = (a.uv + b.uv + c.uv) / 3.0f;
  auto cell = [](float f) {
    return std::clamp(static_cast<int>(std::floor(f * DISSOLVE_CELLS)), 0, DISSOLVE_CELLS - 1);
  };
  return {cell(centre.x), cell(centre.y)};
}

float MaterialGeometry::CellNoise(int x, int y) {
  // A small integer hash: the same cells vanish in the same order on every run.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Mixed with a smooth slope so the dissolve eats in from the edges rather than as pure speckle.
  const float cx = (static_cast<float>(x) + 0.5f) / DISSOLVE_CELLS - 0.5f;
  const float cy = (static_cast<float>(y) + 0.5f) / DISSOLVE_CELLS - 0.5f;
  // A corner of the square is 0.7071 from the centre, so the factor of root two brings the
  // distance to 1 there.
  const float radial = std::min(1.0f, std::sqrt(cx * cx + cy * cy) * 1.41421356f);
  // The top 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1.
  const float random = static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
  // With random at 0.5 the value is 0.275 at the centre and 0.725 at a corner. The cap stays below
  // 1, so a threshold of 1 lies above every cell.
  return std::min(0.999f, 0.55f * random + 0.45f * radial);
}

}  // namespace engine
