#include "engine/render/MaterialGeometry.h"

#include <algorithm>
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
      const float t = (c - d[i]) / (d[j] - d[i]);
      const Vertex v = Between(poly[i], poly[j], t);
      below.push_back(v);
      belowD.push_back(c);
      above.push_back(v);
      aboveD.push_back(c);
    }
  }
}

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
  return ((uv.x - 0.5f) * c + (uv.y - 0.5f) * s) / span + 0.5f;
}

void MaterialGeometry::Cut(std::span<const Vertex> vertices, std::span<const int> indices,
                           const std::function<float(const Vertex&)>& measure, std::span<const float> cuts, Mesh& out) {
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

void MaterialGeometry::CutToCells(std::span<const Vertex> vertices, std::span<const int> indices, Mesh& out,
                                  Mesh& scratch) {
  static const std::vector<float> LINES = [] {
    std::vector<float> lines;
    for (int i = 1; i < DISSOLVE_CELLS; ++i) lines.push_back(static_cast<float>(i) / DISSOLVE_CELLS);
    return lines;
  }();
  Cut(vertices, indices, [](const Vertex& v) { return v.uv.x; }, LINES, scratch);
  Cut(scratch.vertices, scratch.indices, [](const Vertex& v) { return v.uv.y; }, LINES, out);
}

std::pair<int, int> MaterialGeometry::CellOf(const Vertex& a, const Vertex& b, const Vertex& c) {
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
  const float radial = std::min(1.0f, std::sqrt(cx * cx + cy * cy) * 1.41421356f);
  const float random = static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
  return std::min(0.999f, 0.55f * random + 0.45f * radial);
}

}  // namespace engine
