/*
 * Wraps a renderer and changes only what carries a position or the size of drawn text. It keeps no
 * frame, clip or render target state of its own, so pushes and pops made here act on the target
 * directly and must balance with those of anything else drawing through it.
 */
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

// Draws through another renderer with every position moved by a ScreenMapping: quads,
// triangles, text boxes and clip rects. Text is rasterised at its mapped size; measuring is left
// alone, so layout stays in the caller's units. Frames, pictures and fonts go to the target.
class MappedRenderer : public IRenderer {
public:
  // The target is held by reference and must outlive this object. The mapping is copied, so later
  // changes to the caller's own do not show here.
  MappedRenderer(IRenderer& target, const ScreenMapping& mapping) : _target(target), _mapping(mapping) {}

  const ScreenMapping& mapping() const { return _mapping; }

  // This is the target's size as it stands, not converted back into the space that callers draw
  // in.
  Vector2 OutputSize() const override { return _target.OutputSize(); }
  void BeginFrame(const Color& clear) override { _target.BeginFrame(clear); }
  void EndFrame() override { _target.EndFrame(); }
  std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override { return _target.LoadTexture(file); }
  std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height,
                                         std::span<const std::uint8_t> rgba) override {
    return _target.CreateTexture(std::move(name), width, height, rgba);
  }
  void DrawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, BlendMode blend) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  bool RegisterFont(const std::string& name, const std::filesystem::path& regular,
                    const std::filesystem::path& bold) override {
    return _target.RegisterFont(name, regular, bold);
  }
  // At scale 2 a style of size 32 is measured here at 32 but drawn at 64, so measures match
  // positions before mapping, not after.
  FontMetrics GetFontMetrics(const FontStyle& style) override { return _target.GetFontMetrics(style); }
  float MeasureText(std::string_view utf8, const FontStyle& style) override { return _target.MeasureText(utf8, style); }
  void DrawText(std::string_view utf8, const FontStyle& style, const Color& color,
                const std::array<Vector2, 4>& corners) override;
  // The rect is mapped before it is pushed, so PopClip has nothing to undo.
  void PushClip(const Rect& pixels) override { _target.PushClip(_mapping.Apply(pixels)); }
  void PopClip() override { _target.PopClip(); }
  std::optional<PixelBuffer> ReadPixels() override { return _target.ReadPixels(); }
  std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height) override {
    return _target.CreateRenderTarget(std::move(name), width, height);
  }
  // The mapping stays in force while a render target is pushed: what is drawn into it through this
  // object is moved as well.
  bool PushRenderTarget(Texture& target, std::optional<Color> clear) override {
    return _target.PushRenderTarget(target, clear);
  }
  void PopRenderTarget() override { _target.PopRenderTarget(); }
  std::optional<PixelBuffer> ReadTexturePixels(const Texture& texture) override {
    return _target.ReadTexturePixels(texture);
  }

private:
  IRenderer& _target;
  ScreenMapping _mapping;
  std::vector<Vertex> _scratch;
};

}  // namespace engine
