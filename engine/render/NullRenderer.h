#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/Renderer.h"

namespace engine {

// Renderer for headless runs. Draws nothing; keeps the last frame's display list so a test can
// assert what was drawn and in what order. Text is measured with a fixed metric (every code point
// 0.5 em wide, 0.55 em in bold; lines 1.2 em) so layout tests do not depend on a font file.
class NullRenderer : public IRenderer {
public:
  static constexpr float GLYPH_WIDTH_EM = 0.5f;
  static constexpr float BOLD_GLYPH_WIDTH_EM = 0.55f;
  static constexpr float ASCENT_EM = 0.9f;
  static constexpr float DESCENT_EM = 0.3f;

  explicit NullRenderer(Vector2 outputSize = Vector2{540.0f, 960.0f});

  void SetOutputSize(Vector2 size) { _outputSize = size; }
  // The pushed render target's size while there is one.
  Vector2 OutputSize() const override;

  void BeginFrame(const Color& clear) override;
  void EndFrame() override;

  // Reads the picture's size from a PNG header so sizes match the real backend; other readable
  // files load with size 0 x 0.
  std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) override;
  std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height,
                                         std::span<const std::uint8_t> rgba) override;

  void DrawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, BlendMode blend) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;

  bool RegisterFont(const std::string& name, const std::filesystem::path& regular,
                    const std::filesystem::path& bold) override;
  FontMetrics GetFontMetrics(const FontStyle& style) override;
  float MeasureText(std::string_view utf8, const FontStyle& style) override;
  void DrawText(std::string_view utf8, const FontStyle& style, const Color& color,
                const std::array<Vector2, 4>& corners) override;

  void PushClip(const Rect& pixels) override;
  void PopClip() override;

  std::optional<PixelBuffer> ReadPixels() override { return std::nullopt; }

  // Targets are recorded as PushTarget / PopTarget entries around what went into them.
  std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height) override;
  bool PushRenderTarget(Texture& target, std::optional<Color> clear) override;
  void PopRenderTarget() override;
  // The pixels given to CreateTexture (pictures loaded from files have none here).
  std::optional<PixelBuffer> ReadTexturePixels(const Texture& texture) override;

  // What the current (or, after EndFrame, the last) frame drew.
  const std::vector<DrawCommand>& displayList() const { return _displayList; }
  const Color& clearColor() const { return _clearColor; }
  int framesBegun() const { return _framesBegun; }
  int framesEnded() const { return _framesEnded; }
  const std::vector<Rect>& clipStack() const { return _clips; }
  bool HasFont(const std::string& name) const { return _fonts.contains(name); }

  // Texts of the display list in draw order: the easiest thing for a test to compare.
  std::vector<std::string> DrawnTexts() const;

private:
  Vector2 _outputSize;
  Color _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<DrawCommand> _displayList;
  std::vector<Rect> _clips;
  struct PushedTarget {
    const Texture* target;
    std::vector<Rect> outerClips;
  };
  std::vector<PushedTarget> _targets;
  std::set<std::string> _fonts;
  int _framesBegun = 0;
  int _framesEnded = 0;
};

}  // namespace engine
