/*
 * Moves positions on copies of the caller's geometry and passes the copies on; texture
 * coordinates, colours, indices and blend mode go through as given.
 */
#include "engine/render/MappedRenderer.h"

#include <vector>

namespace engine {

void MappedRenderer::DrawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, BlendMode blend) {
  std::array<Vertex, 4> mapped = corners;
  for (Vertex& v : mapped) v.position = _mapping.Apply(v.position);
  _target.DrawQuad(texture, mapped, blend);
}

void MappedRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                                   BlendMode blend) {
  // The member buffer keeps its capacity between calls, and its contents are replaced by each
  // call.
  _scratch.assign(vertices.begin(), vertices.end());
  for (Vertex& v : _scratch) v.position = _mapping.Apply(v.position);
  _target.DrawTriangles(texture, _scratch, indices, blend);
}

void MappedRenderer::DrawText(std::string_view utf8, const FontStyle& style, const Color& color,
                              const std::array<Vector2, 4>& corners) {
  std::array<Vector2, 4> mapped = corners;
  for (Vector2& p : mapped) p = _mapping.Apply(p);
  FontStyle scaled = style;
  // At scale 0.5 a style of size 32 reaches the target as 16, while the caller's style stays
  // unchanged.
  scaled.size = style.size * _mapping.scale;
  _target.DrawText(utf8, scaled, color, mapped);
}

}  // namespace engine
