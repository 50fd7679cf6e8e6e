/*
 * Supplies what renderers share: the convenience draws, the argument checks and fallbacks for
 * optional features. FillRect, DrawTexture and DrawTextAt only work out corners and pass them to
 * the backend's DrawQuad or DrawText. The checks log under the caller's name and return false,
 * leaving the backend to give up the call.
 */
#include "engine/render/Renderer.h"

#include <spdlog/spdlog.h>

namespace engine {

// Runs from the top left through top right and bottom right to bottom left; QuadOf assigns texture
// coordinates by this order, so changing one alone would twist pictures.
std::array<Vector2, 4> CornersOf(const Rect& pixels) {
  return {Vector2{pixels.x, pixels.y}, Vector2{pixels.x + pixels.width, pixels.y},
          Vector2{pixels.x + pixels.width, pixels.y + pixels.height}, Vector2{pixels.x, pixels.y + pixels.height}};
}

std::array<Vertex, 4> QuadOf(const std::array<Vector2, 4>& corners, const Color& color) {
  return {Vertex{corners[0], Vector2{0.0f, 0.0f}, color}, Vertex{corners[1], Vector2{1.0f, 0.0f}, color},
          Vertex{corners[2], Vector2{1.0f, 1.0f}, color}, Vertex{corners[3], Vector2{0.0f, 1.0f}, color}};
}

void IRenderer::FillRect(const Rect& pixels, const Color& color) {
  // A null texture makes the quad plain colour.
  DrawQuad(nullptr, QuadOf(CornersOf(pixels), color), BlendMode::Alpha);
}

void IRenderer::DrawTexture(const Texture& texture, const Rect& pixels, const Color& tint) {
  DrawQuad(&texture, QuadOf(CornersOf(pixels), tint), BlendMode::Alpha);
}

void IRenderer::DrawTextAt(std::string_view utf8, const FontStyle& style, const Color& color, Vector2 topLeft) {
  float width = MeasureText(utf8, style);
  float height = GetFontMetrics(style).lineHeight;
  DrawText(utf8, style, color, CornersOf(Rect{topLeft.x, topLeft.y, width, height}));
}

bool IRenderer::CheckPixels(std::string_view who, const std::string& name, int width, int height,
                            std::span<const std::uint8_t> rgba) {
  // The sign tests come first because a negative side would turn into a huge size_t. Widening
  // width before multiplying keeps large pictures from overflowing int: 30000 x 30000 x 4 is 3.6
  // billion bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    spdlog::error("{}: texture '{}' of {}x{} given {} bytes", who, name, width, height, rgba.size());
    return false;
  }
  return true;
}

bool IRenderer::CheckTriangles(std::string_view who, std::span<const Vertex> vertices, std::span<const int> indices) {
  // Zero indices pass, as an empty but valid list.
  if (indices.size() % 3 != 0) {
    spdlog::error("{}: {} triangle indices is not a whole number of triangles", who, indices.size());
    return false;
  }
  for (int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      spdlog::error("{}: triangle index {} out of {} vertices", who, index, vertices.size());
      return false;
    }
  }
  return true;
}

bool IRenderer::CheckTargetSize(std::string_view who, const std::string& name, int width, int height) {
  constexpr int MAX_SIDE = 8192;
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
    spdlog::error("{}: render target '{}' of {}x{} refused (sides 1 to {})", who, name, width, height, MAX_SIDE);
    return false;
  }
  return true;
}

// Backends without render targets inherit these fallbacks, which log and refuse; reading a texture
// back just returns none.
std::shared_ptr<Texture> IRenderer::CreateRenderTarget(std::string name, int, int) {
  spdlog::error("Renderer: no render targets here, '{}' not made", name);
  return nullptr;
}

bool IRenderer::PushRenderTarget(Texture& target, std::optional<Color>) {
  spdlog::error("Renderer: no render targets here, '{}' not drawn into", target.name());
  return false;
}

void IRenderer::PopRenderTarget() { spdlog::error("Renderer: PopRenderTarget without a pushed target"); }

std::optional<PixelBuffer> IRenderer::ReadTexturePixels(const Texture&) { return std::nullopt; }

}  // namespace engine
