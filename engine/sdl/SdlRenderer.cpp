/*
 * Draws triangles, quads and text through an SDL_Renderer, made either for a window or over a
 * surface in memory. Quads, triangle lists and text all end in Draw, which cuts the geometry where
 * needed and hands it to SDL. Clips and render targets are stacks; each change to them ends in
 * ApplyClip, which sets SDL's clip and the visible area that Draw reads. BeginFrame resets both
 * stacks and drops text textures unused for a while. Textures share _alive with the renderer,
 * which ends it before SDL's renderer is destroyed.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include "engine/sdl/SdlAlphaMask.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

namespace {

// Clamps to 0..1 before scaling, so the cast cannot overflow: 0.5 gives 127.5, rounded to 128, and
// 1.7 gives 255.
Uint8 ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also NaN
  if (channel >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(channel * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
  }
  // Reached only by a value outside the enumerators, which then blends like Alpha.
  return SDL_BLENDMODE_BLEND;
}

struct Upload {
  SDL_Texture* texture = nullptr;  // null when SDL refused it (SDL_GetError says why)
  int width = 0;
  int height = 0;
};

// Copies a surface into a texture of the renderer and frees the surface either way.
Upload UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  // The size is copied here because the surface is gone after the next line.
  Upload upload{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  return upload;
}

// Both flags keep the caller's values when SDL gives no information.
std::string DriverName(SDL_Renderer* renderer, bool& software, bool& vsync) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return "unknown";
  software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::string_view(info.name) == "software";
  vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return info.name ? info.name : "unknown";
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, bool vsync) {
  if (!window.ok()) return nullptr;
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  // -1 lets SDL take the first driver that supports the flags.
  SDL_Renderer* renderer = SDL_CreateRenderer(window.handle(), -1, flags);
  if (!renderer) {
    spdlog::warn("SDL: no accelerated renderer ({}), drawing in software", SDL_GetError());
    // Vsync is not asked for here; the constructor reads back what the renderer really has, so
    // _vsync does not simply repeat the request.
    renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    spdlog::error("SDL: cannot create a renderer ({})", SDL_GetError());
    return nullptr;
  }
  // The null surface marks a window's renderer: SetVSync and the destructor both test for it.
  return std::make_unique<SdlRenderer>(Token{}, renderer, nullptr);
}

bool SdlRenderer::SetVSync(bool on) {
  // An offscreen renderer presents to no display, so there is nothing to synchronise with.
  if (_surface != nullptr) return false;
  if (on == _vsync) return true;
  if (SDL_RenderSetVSync(_renderer, on ? 1 : 0) != 0) {
    spdlog::warn("SDL: cannot switch vsync {} ({})", on ? "on" : "off", SDL_GetError());
    return false;
  }
  // Changed only after SDL accepted the switch, so after a refusal _vsync still tells the mode in
  // force.
  _vsync = on;
  return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    spdlog::error("SDL: offscreen size {}x{} is empty", width, height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    spdlog::error("SDL: cannot create a {}x{} offscreen surface ({})", width, height, SDL_GetError());
    return nullptr;
  }
  // The software renderer draws straight into the surface's pixels, so the surface has to outlive
  // it. Until the object below takes both over, a failure must free the surface here.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    spdlog::error("SDL: cannot create the software renderer ({})", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(Token{}, renderer, surface);
}

SdlRenderer::SdlRenderer(Token, SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface) {
  _driverName = DriverName(_renderer, _software, _vsync);
  Vector2 size = OutputSize();
  spdlog::info("SDL: renderer '{}'{}{} {}x{}", _driverName, _surface ? " (offscreen)" : "", _vsync ? " with vsync" : "",
               size.x, size.y);
}

SdlRenderer::~SdlRenderer() {
  // The order matters. Cached text goes first, while its textures can still be destroyed through
  // SDL. SDL_DestroyRenderer then frees the textures that remain, which is why their holders must
  // have let go of SDL by then. The surface goes last, as the renderer draws into it.
  _textCache.clear();
  _alive.reset();  // textures still held elsewhere stop touching SDL from here on
  SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

Vector2 SdlRenderer::OutputSize() const {
  // With a target pushed, its size is the output size, so clipping and reading pixels work in the
  // target's own pixels.
  if (!_targets.empty()) {
    const SdlTexture* t = _targets.back().target;
    return Vector2{static_cast<float>(t->width()), static_cast<float>(t->height())};
  }
  // Stays 0 x 0 when SDL cannot tell, which ReadPixels turns into no result.
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::BeginFrame(const Color& clear) {
  ++_frame;
  if (!_targets.empty()) {
    spdlog::warn("SdlRenderer: {} render target(s) left pushed at frame start", _targets.size());
    // Dropped before the clips are reset, so that ApplyClip below measures the real output and not
    // a forgotten target. The outer clips saved in the stack go with it.
    _targets.clear();
    _targetDepth = 0;
    SDL_SetRenderTarget(_renderer, nullptr);
  }
  if (!_clips.empty()) spdlog::warn("SdlRenderer: {} clip rect(s) left pushed at frame start", _clips.size());
  _clips.clear();
  ApplyClip();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(_renderer);
  for (auto it = _textCache.begin(); it != _textCache.end();) {
    // With a limit of N frames, a string last drawn in frame 10 survives through frame 10 + N and
    // is erased at the start of frame 11 + N. Remembered failures age out the same way, so their
    // text is then tried again.
    if (_frame - it->second.lastUsedFrame > TEXT_CACHE_FRAMES) {
      it = _textCache.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::EndFrame() { SDL_RenderPresent(_renderer); }

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::filesystem::path& file) {
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    spdlog::error("SdlRenderer: cannot load picture '{}' ({})", file.string(), IMG_GetError());
    return nullptr;
  }
  // Must come before the upload, which frees the surface.
  std::vector<std::uint8_t> alpha = AlphaOfSurface(surface);  // kept for shaped hit tests
  const Upload upload = UploadSurface(_renderer, surface);
  if (!upload.texture) {
    spdlog::error("SdlRenderer: cannot upload picture '{}' ({})", file.string(), SDL_GetError());
    return nullptr;
  }
  // The texture is named after the file without folder and extension: "ui/button.png" becomes
  // "button".
  auto loaded = std::make_shared<SdlTexture>(file.stem().string(), upload.width, upload.height, upload.texture, _alive);
  loaded->SetAlphaMask(std::move(alpha));
  return loaded;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(std::string name, int width, int height,
                                                    std::span<const std::uint8_t> rgba) {
  if (!CheckPixels("SdlRenderer", name, width, height, rgba)) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  // Rows are tightly packed at four bytes a pixel, so a picture 3 wide has a pitch of 12 bytes.
  if (!texture || SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
    spdlog::error("SdlRenderer: cannot create texture '{}' ({})", name, SDL_GetError());
    // No SdlTexture owns the handle yet, so a failed pixel upload has to destroy it here.
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  auto created = std::make_shared<SdlTexture>(std::move(name), width, height, texture, _alive);
  created->SetAlphaMask(Texture::AlphaOfRgba(rgba.data(), width, height, width * 4));
  return created;
}

// The common end of the drawing calls. It does not check the indices itself: DrawTriangles does so
// for its callers, and DrawQuad passes a fixed set.
void SdlRenderer::Draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend) {
  if (_clippedAway || vertices.empty()) return;
  SDL_Texture* handle = nullptr;
  if (texture) {
    // Only our own textures can be drawn here; anything else is a wiring mistake.
    auto* own = dynamic_cast<const SdlTexture*>(texture);
    if (!own || !own->handle()) {
      spdlog::error("SdlRenderer: texture '{}' does not belong to this renderer", texture->name());
      return;
    }
    handle = own->handle();
    // SDL_RenderGeometry takes the blend mode from the texture, or from the renderer's draw state
    // when there is none. It is set for each call because the texture keeps the mode of its last
    // use.
    SDL_SetTextureBlendMode(handle, ToSdl(blend));
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
  }
  if (GeometryClipper::NeedsCutting(vertices, _visibleArea, MAX_PIECE_PIXELS)) {
    _clipper.Cut(vertices, indices, _visibleArea, MAX_PIECE_PIXELS);
    if (_clipper.indices().empty()) return;
    // From here on both spans view the clipper's output instead of the caller's arrays; the
    // indices must be replaced together with the vertices they count into.
    vertices = _clipper.vertices();
    indices = _clipper.indices();
  }
  // A member reused between calls: clear keeps its memory, so a draw allocates only when it has
  // more vertices than any before.
  std::vector<SDL_Vertex>& out = _vertexScratch;
  out.clear();
  for (const Vertex& v : vertices) {
    out.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                             SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                             SDL_FPoint{v.uv.x, v.uv.y}});
  }
  if (SDL_RenderGeometry(_renderer, handle, out.data(), static_cast<int>(out.size()), indices.data(),
                         static_cast<int>(indices.size())) != 0) {
    spdlog::error("SdlRenderer: geometry not drawn ({})", SDL_GetError());
  }
}

void SdlRenderer::DrawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, BlendMode blend) {
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must go round the
  // quad in order.
  static constexpr std::array<int, 6> QUAD{0, 1, 2, 0, 2, 3};
  Draw(texture, corners, QUAD, blend);
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
  if (!CheckTriangles("SdlRenderer", vertices, indices)) return;
  Draw(texture, vertices, indices, blend);
}

bool SdlRenderer::RegisterFont(const std::string& name, const std::filesystem::path& regular,
                               const std::filesystem::path& bold) {
  // Cached strings were set in the old files.
  _textCache.clear();
  return _fonts.Register(name, regular, bold);
}

FontMetrics SdlRenderer::GetFontMetrics(const FontStyle& style) {
  TTF_Font* font = _fonts.Get(style);
  // Estimates for a missing font, so that layout still gets usable heights: size 20 gives a height
  // of 24, an ascent of 18 and a descent of 6.
  if (!font) return FontMetrics{style.size * 1.2f, style.size * 0.9f, style.size * 0.3f};
  // The font is open at a rounded, clamped pixel size, and this brings its numbers back to the
  // asked size. A style of 1024 is rasterised at 512, so the scale is 2.
  float scale = style.size / static_cast<float>(SdlFontCache::PixelSize(style));
  // SDL_ttf gives the descent as a negative number below the baseline; it is returned here as a
  // positive distance.
  return FontMetrics{static_cast<float>(TTF_FontHeight(font)) * scale, static_cast<float>(TTF_FontAscent(font)) * scale,
                     static_cast<float>(-TTF_FontDescent(font)) * scale};
}

float SdlRenderer::MeasureText(std::string_view utf8, const FontStyle& style) {
  if (utf8.empty()) return 0.0f;
  TTF_Font* font = _fonts.Get(style);
  if (!font) return 0.0f;
  std::string text(utf8);  // SDL_ttf wants a terminated string
  int w = 0;
  int h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
  // Same correction as in GetFontMetrics: 300 pixels measured at 512 for a style of 1024 give 600.
  return static_cast<float>(w) * style.size / static_cast<float>(SdlFontCache::PixelSize(style));
}

const SdlTexture* SdlRenderer::TextTexture(std::string_view utf8, const FontStyle& style) {
  // The key is font, separator, weight and pixel size, separator, text: "title", bold, 24 and "Go"
  // are joined as title, b24, Go. Sizes that round to the same pixel size share a texture. Colour
  // is left out, since the text is rendered white and tinted when drawn.
  std::string& key = _textKeyScratch;
  key.assign(style.font);
  key += '\x1f';
  key += style.bold ? 'b' : 'r';
  key += std::to_string(SdlFontCache::PixelSize(style));
  key += '\x1f';
  key.append(utf8);
  if (auto it = _textCache.find(key); it != _textCache.end()) {
    it->second.lastUsedFrame = _frame;
    // May be null: a string that failed before is found here and returned without a new attempt.
    return it->second.texture.get();
  }
  TTF_Font* font = _fonts.Get(style);
  // Not cached, unlike the failures below; the next call asks the font cache again.
  if (!font) return nullptr;
  // A string that cannot be drawn (too wide for a texture, say) is remembered as such, so it is
  // logged once rather than every frame.
  std::string text(utf8);
  // White, because the vertex colours multiply the texture and so give the text its colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    spdlog::error("SdlRenderer: cannot set text '{}' ({})", text, TTF_GetError());
    _textCache.emplace(key, CachedText{nullptr, _frame});
    return nullptr;
  }
  const Upload upload = UploadSurface(_renderer, surface);
  if (!upload.texture) {
    spdlog::error("SdlRenderer: cannot upload text '{}' ({})", text, SDL_GetError());
    _textCache.emplace(key, CachedText{nullptr, _frame});
    return nullptr;
  }
  auto cached = std::make_shared<SdlTexture>("text", upload.width, upload.height, upload.texture, _alive);
  // Taken before the move below empties cached. The cache entry owns the texture, so the pointer
  // holds only until the entry is erased by BeginFrame, RegisterFont or the destructor; use it at
  // once.
  const SdlTexture* result = cached.get();
  _textCache.emplace(key, CachedText{std::move(cached), _frame});
  return result;
}

void SdlRenderer::DrawText(std::string_view utf8, const FontStyle& style, const Color& color,
                           const std::array<Vector2, 4>& corners) {
  if (_clippedAway || utf8.empty() || color.a <= 0.0f) return;
  const SdlTexture* texture = TextTexture(utf8, style);
  if (!texture) return;
  // The texture is stretched over the given corners, so the drawn size comes from them and not
  // from the rasterised pixels.
  DrawQuad(texture, QuadOf(corners, color), BlendMode::Alpha);
}

// Must run after each change of the clip or target stack, since it works from the top of both.
void SdlRenderer::ApplyClip() {
  _clippedAway = false;
  const Vector2 size = OutputSize();
  _visibleArea = Rect{0.0f, 0.0f, size.x, size.y};
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Rect& clip = _clips.back();
  // Rounded outwards so that partly covered pixels stay visible: x 10.4 with width 5.2 ends at
  // 15.6 and becomes 10 to 16, six pixels wide.
  int left = static_cast<int>(std::floor(clip.x));
  int top = static_cast<int>(std::floor(clip.y));
  int right = static_cast<int>(std::ceil(clip.x + clip.width));
  int bottom = static_cast<int>(std::ceil(clip.y + clip.height));
  if (clip.width <= 0.0f || clip.height <= 0.0f || right <= left || bottom <= top) {
    // SDL treats an empty clip rect unevenly across backends; draw nothing instead.
    _clippedAway = true;
    // SDL's own clip is left as it was; drawing is held back by _clippedAway, which Draw and
    // DrawText test first.
    return;
  }
  SDL_Rect rect{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(_renderer, &rect);
  // A clip may reach past the output, so the visible area is cut to what both cover.
  _visibleArea = Rect::Intersection(_visibleArea, Rect{static_cast<float>(left), static_cast<float>(top),
                                                       static_cast<float>(rect.w), static_cast<float>(rect.h)});
}

void SdlRenderer::PushClip(const Rect& pixels) {
  // An inner clip can only narrow the outer one: 50 to 150 pushed inside 0 to 100 leaves 50 to
  // 100. The stored rectangle is already the intersection, so popping needs no recalculation.
  _clips.push_back(_clips.empty() ? pixels : Rect::Intersection(_clips.back(), pixels));
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (_clips.empty()) {
    spdlog::error("SdlRenderer: PopClip without a pushed clip");
    return;
  }
  _clips.pop_back();
  ApplyClip();
}

// Reads the target on top of the stack, or the renderer's output when none is pushed. For a
// window, read before EndFrame: SDL does not keep the back buffer's contents after presenting.
std::optional<PixelBuffer> SdlRenderer::ReadPixels() {
  Vector2 size = OutputSize();
  PixelBuffer pixels;
  pixels.width = static_cast<int>(size.x);
  pixels.height = static_cast<int>(size.y);
  if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
  // The cast comes first so that the product is computed as size_t and not as int; 640 x 480 needs
  // 1,228,800 bytes.
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  // The whole output, whatever clip is active.
  SDL_Rect full{0, 0, pixels.width, pixels.height};
  if (SDL_RenderReadPixels(_renderer, &full, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4) != 0) {
    spdlog::error("SdlRenderer: cannot read pixels ({})", SDL_GetError());
    return std::nullopt;
  }
  return pixels;
}

std::shared_ptr<Texture> SdlRenderer::CreateRenderTarget(std::string name, int width, int height) {
  if (!CheckTargetSize("SdlRenderer", name, width, height)) return nullptr;
  if (!SDL_RenderTargetSupported(_renderer)) {
    spdlog::error("SdlRenderer: renderer '{}' has no render targets, '{}' not made", _driverName, name);
    return nullptr;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    spdlog::error("SdlRenderer: cannot create render target '{}' ({})", name, SDL_GetError());
    return nullptr;
  }
  auto target = std::make_shared<SdlTexture>(std::move(name), width, height, texture, _alive);
  // Has to precede the push below, which refuses a texture without this mark.
  target->MarkRenderTarget();
  // A fresh target holds whatever the driver left there: start it clear.
  if (PushRenderTarget(*target, Color::Clear())) PopRenderTarget();
  return target;
}

// Nothing of the renderer's own state changes until SDL has accepted the target, so a call that
// returned false must not be matched by a pop.
bool SdlRenderer::PushRenderTarget(Texture& target, std::optional<Color> clear) {
  auto* own = dynamic_cast<const SdlTexture*>(&target);
  if (!own || !own->handle() || !target.isRenderTarget()) {
    spdlog::error("SdlRenderer: '{}' is not a render target of this renderer", target.name());
    return false;
  }
  if (SDL_SetRenderTarget(_renderer, own->handle()) != 0) {
    spdlog::error("SdlRenderer: cannot draw into '{}' ({})", target.name(), SDL_GetError());
    return false;
  }
  // The outer clips are in the outer target's pixels, so they are put aside and the new target
  // starts unclipped. The entry holds a plain pointer: the texture must stay alive until it is
  // popped.
  _targets.push_back(PushedTarget{own, std::move(_clips)});
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  _clips.clear();
  _targetDepth = static_cast<int>(_targets.size());
  // Comes after the push, so that the visible area is taken from the new target's size.
  ApplyClip();
  if (clear) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear->r), ToByte(clear->g), ToByte(clear->b), ToByte(clear->a));
    SDL_RenderClear(_renderer);
  }
  return true;
}

void SdlRenderer::PopRenderTarget() {
  if (_targets.empty()) {
    spdlog::error("SdlRenderer: PopRenderTarget without a pushed target");
    return;
  }
  if (!_clips.empty()) spdlog::warn("SdlRenderer: {} clip rect(s) left pushed in render target", _clips.size());
  // Clips still pushed inside the target are dropped here in favour of those saved by the matching
  // push.
  _clips = std::move(_targets.back().outerClips);
  _targets.pop_back();
  _targetDepth = static_cast<int>(_targets.size());
  // Null sends drawing back to the window or the offscreen surface.
  SDL_Texture* outer = _targets.empty() ? nullptr : _targets.back().target->handle();
  if (SDL_SetRenderTarget(_renderer, outer) != 0) {
    spdlog::error("SdlRenderer: cannot go back to the outer target ({})", SDL_GetError());
  }
  ApplyClip();
}

std::optional<PixelBuffer> SdlRenderer::ReadTexturePixels(const Texture& texture) {
  auto* own = dynamic_cast<const SdlTexture*>(&texture);
  if (!own || !own->handle()) {
    spdlog::error("SdlRenderer: texture '{}' does not belong to this renderer", texture.name());
    return std::nullopt;
  }
  if (texture.isRenderTarget()) {
    // The cast only satisfies the parameter type; passing no clear colour keeps the contents that
    // are to be read.
    if (!PushRenderTarget(const_cast<Texture&>(texture), std::nullopt)) return std::nullopt;
    auto pixels = ReadPixels();
    PopRenderTarget();
    return pixels;
  }
  // SDL cannot read a plain texture: copy it exactly into a target of its size and read that.
  auto scratch = CreateRenderTarget(texture.name() + "#read", texture.width(), texture.height());
  if (!scratch || !PushRenderTarget(*scratch, Color::Clear())) return std::nullopt;
  SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(own->handle(), &previous);
  // Without blending, colour and alpha are copied as they are; blending would mix them with the
  // cleared target. The texture's former mode is put back right after the copy.
  SDL_SetTextureBlendMode(own->handle(), SDL_BLENDMODE_NONE);
  const bool copied = SDL_RenderCopy(_renderer, own->handle(), nullptr, nullptr) == 0;
  SDL_SetTextureBlendMode(own->handle(), previous);
  std::optional<PixelBuffer> pixels;
  if (copied) {
    // Has to happen before the pop, because ReadPixels reads whichever target is current.
    pixels = ReadPixels();
  } else {
    spdlog::error("SdlRenderer: cannot copy '{}' to read it ({})", texture.name(), SDL_GetError());
  }
  // Also reached after a failed copy, so the push is matched on both paths, and scratch is no
  // longer the target when it is released on return.
  PopRenderTarget();
  return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  auto pixels = ReadPixels();
  // When the pixels cannot be read, SavePng is not called and the result is false.
  return pixels && SavePng(*pixels, file);
}

}  // namespace engine
