#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/FontStyle.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

// Everything the engine draws goes through this. Coordinates are output pixels: origin at the top
// left, y growing down, OutputSize() wide and high. Callers project their own transforms, so a
// quad is given by its four corners (top-left, top-right, bottom-right, bottom-left of the source
// picture) and rotated or flipped rects draw right without the renderer knowing about transforms.
class IRenderer {
public:
  virtual ~IRenderer() = default;

  virtual Vector2 OutputSize() const = 0;

  // A frame is BeginFrame, any number of draws, then EndFrame (which shows it on a window).
  // ReadPixels between the last draw and EndFrame reads the finished picture.
  virtual void BeginFrame(const Color& clear) = 0;
  virtual void EndFrame() = 0;

  // Pictures. A file that is missing or cannot be decoded is logged and gives none.
  virtual std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) = 0;
  // rgba holds width * height * 4 bytes, top row first; a size mismatch is logged and gives none.
  virtual std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height,
                                                 std::span<const std::uint8_t> rgba) = 0;

  // A null texture draws the vertex colours alone.
  virtual void DrawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, BlendMode blend) = 0;
  // Free geometry (particles, discs): indices pick triples of vertices.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             BlendMode blend) = 0;

  // Text. Fonts are registered by name (the empty name is the default font); a style naming an
  // unknown font uses the default. Measuring works the same with or without a window, so layout
  // done headless matches what is drawn.
  virtual bool RegisterFont(const std::string& name, const std::filesystem::path& regular,
                            const std::filesystem::path& bold) = 0;
  virtual FontMetrics GetFontMetrics(const FontStyle& style) = 0;
  // Advance width of one run of UTF-8 text on one line (no wrapping, no tags).
  virtual float MeasureText(std::string_view utf8, const FontStyle& style) = 0;
  // Draws one run stretched over its box: MeasureText wide and lineHeight tall before projection.
  virtual void DrawText(std::string_view utf8, const FontStyle& style, const Color& color,
                        const std::array<Vector2, 4>& corners) = 0;

  // Clip rects nest: each push intersects with the one below it.
  virtual void PushClip(const Rect& pixels) = 0;
  virtual void PopClip() = 0;

  // The current picture as RGBA, or none where there are no pixels (the null renderer). While a
  // render target is pushed, the target's picture.
  virtual std::optional<PixelBuffer> ReadPixels() = 0;

  // Render targets: textures that draws can go into, then drawn like any other picture (a card
  // drawn once and faded as a whole, an effect composed off screen). None, logged, where the
  // backend has none. Their colours are not premultiplied: half-transparent edges drawn onto a
  // clear target come out a little dark.
  virtual std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height);
  // Draws go into target (first cleared to clear, when given) until the matching PopRenderTarget;
  // targets nest. While one is pushed, OutputSize is its size and the clip stack starts empty; the
  // outer clips come back with the pop. A texture that is not a render target of this renderer is
  // refused (logged, false) and draws stay where they were.
  virtual bool PushRenderTarget(Texture& target, std::optional<Color> clear);
  virtual void PopRenderTarget();
  int renderTargetDepth() const { return _targetDepth; }

  // The pixels of a picture (grey copies are made from them); none where the backend cannot read
  // them back.
  virtual std::optional<PixelBuffer> ReadTexturePixels(const Texture& texture);

  // Conveniences for axis-aligned drawing on top of the primitives above.
  void FillRect(const Rect& pixels, const Color& color);
  void DrawTexture(const Texture& texture, const Rect& pixels, const Color& tint);
  // Draws one run with the top-left of its line box at topLeft.
  void DrawTextAt(std::string_view utf8, const FontStyle& style, const Color& color, Vector2 topLeft);

protected:
  // Input checks every backend makes before it draws or uploads; a refusal is logged under who.
  // A non-empty picture with exactly width * height * 4 bytes.
  static bool CheckPixels(std::string_view who, const std::string& name, int width, int height,
                          std::span<const std::uint8_t> rgba);
  // Whole triangles whose every index picks one of the vertices.
  static bool CheckTriangles(std::string_view who, std::span<const Vertex> vertices, std::span<const int> indices);
  // A render target of a sensible size.
  static bool CheckTargetSize(std::string_view who, const std::string& name, int width, int height);

  // Kept by backends that have targets: how many are pushed now.
  int _targetDepth = 0;
};

// Corners of an axis-aligned rect in the order quads use.
std::array<Vector2, 4> CornersOf(const Rect& pixels);
std::array<Vertex, 4> QuadOf(const std::array<Vector2, 4>& corners, const Color& color);

}  // namespace engine
