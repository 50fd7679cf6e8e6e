/*
 * Records each accepted draw, clip and target call as a DrawCommand instead of painting it; a
 * refused call is logged and leaves no entry. Clips and targets are also kept on stacks, so
 * OutputSize and nested clips behave as they would while drawing. BeginFrame empties the list and
 * both stacks, which is why a frame's record stays readable after EndFrame until the next
 * BeginFrame. Textures made from pixels keep a copy for reading back, while those loaded from
 * files carry only a name and a size.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <array>
#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Width and height from a PNG's IHDR chunk; none when the file is not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // These 24 bytes are the 8-byte signature, the chunk's length and type, then width at 16 and
  // height at 20. A shorter or unopenable file fails the read here.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(SIGNATURE.begin(), SIGNATURE.end(), head.begin())) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  // PNG stores numbers with the high byte first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540. Widening to
  // unsigned before shifting keeps a high top byte from overflowing int.
  auto be32 = [&](int at) {
    return static_cast<int>((static_cast<std::uint32_t>(head[at]) << 24) | (static_cast<std::uint32_t>(head[at + 1]) << 16) |
                            (static_cast<std::uint32_t>(head[at + 2]) << 8) | static_cast<std::uint32_t>(head[at + 3]));
  };
  return std::pair{be32(16), be32(20)};
}

// A picture made from pixels keeps them, so grey copies and tests can read them back.
class PixelTexture : public Texture {
public:
  // Copies the bytes, so the caller's buffer need not outlive the texture.
  PixelTexture(std::string name, int width, int height, std::span<const std::uint8_t> rgba)
      : Texture(std::move(name), width, height), pixels{width, height, {rgba.begin(), rgba.end()}} {}
  PixelBuffer pixels;
};

}  // namespace

NullRenderer::NullRenderer(Vector2 outputSize) : _outputSize(outputSize) {}

Vector2 NullRenderer::OutputSize() const {
  if (_targets.empty()) return _outputSize;
  const Texture* t = _targets.back().target;
  return Vector2{static_cast<float>(t->width()), static_cast<float>(t->height())};
}

// Stacks left unbalanced by the previous frame are reported and dropped, so a missing pop cannot
// clip or redirect this one.
void NullRenderer::BeginFrame(const Color& clear) {
  if (!_targets.empty()) spdlog::warn("NullRenderer: {} render target(s) left pushed at frame start", _targets.size());
  _targets.clear();
  _targetDepth = 0;
  if (!_clips.empty()) spdlog::warn("NullRenderer: {} clip rect(s) left pushed at frame start", _clips.size());
  _clips.clear();
  _displayList.clear();
  _clearColor = clear;
  ++_framesBegun;
}

void NullRenderer::EndFrame() { ++_framesEnded; }

std::shared_ptr<Texture> NullRenderer::LoadTexture(const std::filesystem::path& file) {
  // With the error code, a failing file system query does not throw and counts as not found.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    spdlog::error("NullRenderer: picture '{}' not found", file.string());
    return nullptr;
  }
  auto size = PngSize(file).value_or(std::pair{0, 0});
  // The name is the file name without folder or extension, so "a/card.png" and "b/card.png" both
  // appear as "card" in the display list.
  return std::make_shared<Texture>(file.stem().string(), size.first, size.second);
}

std::shared_ptr<Texture> NullRenderer::CreateTexture(std::string name, int width, int height,
                                                     std::span<const std::uint8_t> rgba) {
  // Must come before the alpha mask is built, which reads height rows of width * 4 bytes.
  if (!CheckPixels("NullRenderer", name, width, height, rgba)) return nullptr;
  auto texture = std::make_shared<PixelTexture>(std::move(name), width, height, rgba);
  texture->SetAlphaMask(Texture::AlphaOfRgba(rgba.data(), width, height, width * 4));
  return texture;
}

void NullRenderer::DrawQuad(const Texture* texture, const std::array<Vertex, 4>& corners, BlendMode blend) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Quad;
  if (texture) cmd.texture = texture->name();
  cmd.vertices.assign(corners.begin(), corners.end());
  cmd.blend = blend;
  // Only the first corner's colour; differing corner colours are found in the vertices.
  cmd.color = corners[0].color;
  _displayList.push_back(std::move(cmd));
}

void NullRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
  // The loop below indexes vertices without checking, so bad indices have to be refused first.
  if (!CheckTriangles("NullRenderer", vertices, indices)) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Triangles;
  if (texture) cmd.texture = texture->name();
  // Indices are resolved here, so each three recorded vertices form one triangle: a quad of 4
  // vertices and 6 indices records 6.
  for (int index : indices) cmd.vertices.push_back(vertices[static_cast<std::size_t>(index)]);
  cmd.blend = blend;
  // An empty index list passes the check and is recorded too, with no vertex to take a colour
  // from.
  if (!cmd.vertices.empty()) cmd.color = cmd.vertices.front().color;
  _displayList.push_back(std::move(cmd));
}

// Only checks that the files exist. A missing regular face refuses the font; a missing bold one
// just warns, and the name is registered.
bool NullRenderer::RegisterFont(const std::string& name, const std::filesystem::path& regular,
                                const std::filesystem::path& bold) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(regular, ec)) {
    spdlog::error("NullRenderer: font file '{}' not found", regular.string());
    return false;
  }
  if (!bold.empty() && !std::filesystem::is_regular_file(bold, ec)) {
    spdlog::warn("NullRenderer: bold font file '{}' not found, bold uses the regular face", bold.string());
  }
  _fonts.insert(name);
  return true;
}

// At size 20 this gives ascent 18, descent 6 and line height 24.
FontMetrics NullRenderer::GetFontMetrics(const FontStyle& style) {
  float ascent = ASCENT_EM * style.size;
  float descent = DESCENT_EM * style.size;
  return FontMetrics{ascent + descent, ascent, descent};
}

// Counts code points, not bytes, so an accented letter stored as one code point is one glyph wide.
// Three of them at size 20 measure 30, or 33 in bold.
float NullRenderer::MeasureText(std::string_view utf8, const FontStyle& style) {
  float em = style.bold ? BOLD_GLYPH_WIDTH_EM : GLYPH_WIDTH_EM;
  return static_cast<float>(Utf8::CountCodePoints(utf8)) * em * style.size;
}

void NullRenderer::DrawText(std::string_view utf8, const FontStyle& style, const Color& color,
                            const std::array<Vector2, 4>& corners) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Text;
  cmd.text = std::string(utf8);
  cmd.style = style;
  cmd.color = color;
  for (const Vector2& corner : corners) cmd.vertices.push_back(Vertex{corner, Vector2{0.0f, 0.0f}, color});
  _displayList.push_back(std::move(cmd));
}

void NullRenderer::PushClip(const Rect& pixels) {
  // The top of the stack is already cut by everything beneath it, so one intersection is enough: 0
  // to 100 followed by 50 to 200 records 50 to 100.
  Rect effective = _clips.empty() ? pixels : Rect::Intersection(_clips.back(), pixels);
  _clips.push_back(effective);
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::PushClip;
  cmd.clip = effective;
  _displayList.push_back(std::move(cmd));
}

void NullRenderer::PopClip() {
  if (_clips.empty()) {
    spdlog::error("NullRenderer: PopClip without a pushed clip");
    return;
  }
  _clips.pop_back();
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::PopClip;
  _displayList.push_back(std::move(cmd));
}

std::shared_ptr<Texture> NullRenderer::CreateRenderTarget(std::string name, int width, int height) {
  if (!CheckTargetSize("NullRenderer", name, width, height)) return nullptr;
  // A plain Texture without pixels, so ReadTexturePixels returns none for it.
  auto target = std::make_shared<Texture>(std::move(name), width, height);
  target->MarkRenderTarget();
  return target;
}

bool NullRenderer::PushRenderTarget(Texture& target, std::optional<Color> clear) {
  if (!target.isRenderTarget()) {
    spdlog::error("NullRenderer: '{}' is not a render target", target.name());
    return false;
  }
  // The outer clips are set aside and the target starts unclipped. Only the target's address is
  // kept, and OutputSize reads through it, so the target must stay alive until it is popped.
  _targets.push_back(PushedTarget{&target, std::move(_clips)});
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  _clips.clear();
  _targetDepth = static_cast<int>(_targets.size());
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::PushTarget;
  cmd.texture = target.name();
  if (clear) cmd.color = *clear;
  _displayList.push_back(std::move(cmd));
  return true;
}

void NullRenderer::PopRenderTarget() {
  if (_targets.empty()) {
    spdlog::error("NullRenderer: PopRenderTarget without a pushed target");
    return;
  }
  if (!_clips.empty()) spdlog::warn("NullRenderer: {} clip rect(s) left pushed in render target", _clips.size());
  // Clips still pushed inside the target are discarded here. The outer ones must be taken back
  // before pop_back destroys them.
  _clips = std::move(_targets.back().outerClips);
  _targets.pop_back();
  _targetDepth = static_cast<int>(_targets.size());
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::PopTarget;
  _displayList.push_back(std::move(cmd));
}

std::optional<PixelBuffer> NullRenderer::ReadTexturePixels(const Texture& texture) {
  // Returns a copy, so a caller such as ToGrayscale can change it without touching the texture.
  if (const auto* own = dynamic_cast<const PixelTexture*>(&texture)) return own->pixels;
  return std::nullopt;
}

std::vector<std::string> NullRenderer::DrawnTexts() const {
  std::vector<std::string> texts;
  for (const DrawCommand& cmd : _displayList) {
    if (cmd.kind == DrawCommand::Kind::Text) texts.push_back(cmd.text);
  }
  return texts;
}

}  // namespace engine
