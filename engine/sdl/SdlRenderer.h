#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GeometryClipper.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlFontCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class SdlTexture;
class SdlWindow;

// IRenderer on SDL_Renderer: geometry through SDL_RenderGeometry, pictures through SDL_image,
// text through SDL_ttf (white glyphs cached per string and style, tinted by vertex colour).
// Either draws to a window (accelerated where available, software otherwise) or offscreen into a
// surface with the software renderer, which needs no display at all.
class SdlRenderer : public IRenderer {
  struct Token {};

public:
  // Text textures not drawn for this many frames are released.
  static constexpr int TEXT_CACHE_FRAMES = 120;
  // Geometry reaching past the visible area, or wider or taller than this, is cut to the visible
  // area in pieces no larger than this before SDL sees it: SDL's software renderer crashes on
  // mirrored or turned textured rects a few thousand pixels wide (a flipped line of big text).
  static constexpr float MAX_PIECE_PIXELS = 1024.0f;

  static std::unique_ptr<SdlRenderer> ForWindow(SdlWindow& window, bool vsync);
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);

  SdlRenderer(Token, SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlRenderer() override;

  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  const std::string& driverName() const { return _driverName; }
  bool isSoftware() const { return _software; }
  // Presenting waits for the display's refresh.
  bool vsync() const { return _vsync; }
  // Switches the wait for the display's refresh; false (logged) where the renderer cannot, or
  // offscreen, where there is no display.
  bool SetVSync(bool on);

  Vector2 OutputSize() const override;
  void BeginFrame(const Color& clear) override;
  void EndFrame() override;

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

  std::optional<PixelBuffer> ReadPixels() override;

  std::shared_ptr<Texture> CreateRenderTarget(std::string name, int width, int height) override;
  bool PushRenderTarget(Texture& target, std::optional<Color> clear) override;
  void PopRenderTarget() override;
  std::optional<PixelBuffer> ReadTexturePixels(const Texture& texture) override;

  // Reads the current picture and writes it as PNG; false, logged, on failure.
  bool SaveScreenshot(const std::filesystem::path& file);

  std::size_t cachedTextCount() const { return _textCache.size(); }

private:
  struct CachedText {
    std::shared_ptr<SdlTexture> texture;
    int lastUsedFrame = 0;
  };

  void Draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, BlendMode blend);
  void ApplyClip();
  const SdlTexture* TextTexture(std::string_view utf8, const FontStyle& style);

  SDL_Renderer* _renderer;
  SDL_Surface* _surface;  // offscreen target, owned; null for a window
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  std::string _driverName;
  bool _software = false;
  bool _vsync = false;
  SdlFontCache _fonts;
  std::unordered_map<std::string, CachedText> _textCache;
  // Reused every draw so steady frames do not allocate.
  std::vector<SDL_Vertex> _vertexScratch;
  std::string _textKeyScratch;
  std::vector<Rect> _clips;
  struct PushedTarget {
    const SdlTexture* target;
    std::vector<Rect> outerClips;
  };
  std::vector<PushedTarget> _targets;
  bool _clippedAway = false;
  Rect _visibleArea;  // the output within the current clip, in whole pixels
  GeometryClipper _clipper;
  int _frame = 0;
};

}  // namespace engine
