/*
 * Turns a material into one or more blended triangle passes. Draw chooses the path by the
 * material's kind; the kinds that vary across the picture first have their triangles cut so that
 * linear vertex colours reproduce the pattern, then recolour the cut vertices and draw them. The
 * member meshes are shared scratch: _cut holds the split geometry, _pass the recoloured vertices
 * or the surviving indices, and each path refills what it uses before drawing. Grey copies are
 * cached by texture address, checked against a weak pointer on lookup and swept from time to time
 * by Prune.
 */
#include "engine/render/MaterialRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int PRUNE_EVERY = 600;  // draws between sweeps for grey copies of pictures now gone

// A NaN comes out as 0, because its comparison with 0 is false.
float Clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

// The effect's sweeping bands: 1 at a band's middle, 0 beyond half its width.
constexpr float EFFECT_BANDS = 2.0f;
// Measured in band periods: a band covers 0.2 to 0.8 of its period and leaves the rest dark.
constexpr float EFFECT_BAND_HALF_WIDTH = 0.3f;

// The fraction of the current sweep, so the pattern repeats seamlessly: time 2.75 at speed 1 gives
// 0.75. The whole sweeps are removed in double, before narrowing, so long running times do not
// make the motion jerky. Because floor rounds down, a negative speed also lands between 0 and 1:
// -0.25 becomes 0.75.
float EffectShift(const Material& m, double time) {
  const double sweeps = time * static_cast<double>(m.GetFloat("_Speed"));
  return static_cast<float>(sweeps - std::floor(sweeps));
}

float EffectBand(float d, float shift) {
  const float p = d * EFFECT_BANDS - shift;
  const float f = p - std::floor(p);
  return std::max(0.0f, 1.0f - std::abs(f - 0.5f) / EFFECT_BAND_HALF_WIDTH);
}

}  // namespace

// The integer weights sum to 1000 and the added 500 rounds to nearest: pure red 255 gives (76245 +
// 500) / 1000 = 76. Trailing bytes that do not fill a pixel are left as they are.
void MaterialRenderer::ToGrayscale(std::span<std::uint8_t> rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int y = (299 * rgba[i] + 587 * rgba[i + 1] + 114 * rgba[i + 2] + 500) / 1000;
    const auto grey = static_cast<std::uint8_t>(std::min(y, 255));
    rgba[i] = rgba[i + 1] = rgba[i + 2] = grey;
  }
}

// The cache owns its grey copies, so without this sweep they would outlive the pictures they came
// from.
void MaterialRenderer::Prune() {
  for (auto it = _grayscale.begin(); it != _grayscale.end();) {
    it = it->second.source.expired() ? _grayscale.erase(it) : std::next(it);
  }
}

std::shared_ptr<Texture> MaterialRenderer::GrayscaleOf(IRenderer& renderer, const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  if (auto it = _grayscale.find(texture.get()); it != _grayscale.end()) {
    // The same address may have been reused by a newer picture.
    if (it->second.source.lock() == texture) return it->second.grey;
    // The stale entry has to go, since emplace below does not overwrite an existing key.
    _grayscale.erase(it);
  }
  std::shared_ptr<Texture> grey;
  if (auto pixels = renderer.ReadTexturePixels(*texture)) {
    ToGrayscale(pixels->rgba);
    grey = renderer.CreateTexture(texture->name() + "#grayscale", pixels->width, pixels->height, pixels->rgba);
  } else {
    spdlog::warn("MaterialRenderer: picture '{}' cannot be read back, drawn dimmed instead of grey", texture->name());
  }
  // Stored even when grey is null, so a picture that cannot be read is neither read nor warned
  // about again while it lives.
  _grayscale.emplace(texture.get(), GreyEntry{texture, grey});
  return grey;
}

void MaterialRenderer::Draw(IRenderer& renderer, const std::shared_ptr<Texture>& texture,
                            std::span<const Vertex> vertices, std::span<const int> indices, BlendMode blend,
                            const Material* material, double time) {
  // Counts draws, not frames; the sweep runs before the cache is used for this draw.
  if (++_drawsSincePrune >= PRUNE_EVERY) {
    _drawsSincePrune = 0;
    Prune();
  }
  const Texture* tex = texture.get();
  const Material::Kind kind = material != nullptr ? material->kind() : Material::Kind::None;
  switch (kind) {
    case Material::Kind::None:
      renderer.DrawTriangles(tex, vertices, indices, blend);
      return;
    case Material::Kind::Grayscale: {
      // Also null when there is no texture, so untextured shapes take the dimmed path below as
      // well.
      if (auto grey = GrayscaleOf(renderer, texture)) {
        renderer.DrawTriangles(grey.get(), vertices, indices, blend);
        return;
      }
      // No pixels to grey: a darker plain draw still reads as "not available".
      _pass.vertices.assign(vertices.begin(), vertices.end());
      for (Vertex& v : _pass.vertices) v.color = v.color * Color{0.55f, 0.55f, 0.55f, 1.0f};
      renderer.DrawTriangles(tex, _pass.vertices, indices, blend);
      return;
    }
    case Material::Kind::Highlight: {
      renderer.DrawTriangles(tex, vertices, indices, blend);
      float k = material->GetFloat("_Intensity");
      // _PulseSpeed is in cycles per second and swings the strength between 0 and its full value:
      // at speed 1 the factor is 0.5 at time 0, 1 at 0.25 s and 0 at 0.75 s. Zero or less means a
      // steady highlight.
      if (const float speed = material->GetFloat("_PulseSpeed"); speed > 0.0f) {
        k *= 0.5f + 0.5f * static_cast<float>(std::sin(time * speed * 2.0 * std::numbers::pi));
      }
      if (k <= 0.0f) return;
      const Color c = material->GetColor("_Color");
      _pass.vertices.assign(vertices.begin(), vertices.end());
      // The vertex's own colour is replaced rather than tinted, but its alpha is kept as a factor.
      for (Vertex& v : _pass.vertices) v.color = Color{c.r * k, c.g * k, c.b * k, v.color.a * c.a};
      renderer.DrawTriangles(tex, _pass.vertices, indices, BlendMode::Additive);
      return;
    }
    case Material::Kind::Dissolve:
      DrawDissolve(renderer, tex, vertices, indices, blend, *material);
      return;
    case Material::Kind::DirectionalFade:
    case Material::Kind::Wipe:
    case Material::Kind::Effect:
      DrawAlongProfile(renderer, tex, vertices, indices, blend, *material, time);
      return;
  }
}

// A cell stays while its noise is below fade, and glows when it is within edge of vanishing. With
// fade 0.5 and edge 0.1, noise 0.3 is drawn plain, 0.45 is drawn and glows, and 0.7 is gone. Noise
// stays below 1, so a fade of 1 keeps every cell and the cut can be skipped.
void MaterialRenderer::DrawDissolve(IRenderer& renderer, const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices, BlendMode blend, const Material& material) {
  const float fade = material.GetFloat("_FullGlowDissolveFade");
  if (fade >= 1.0f) {
    renderer.DrawTriangles(texture, vertices, indices, blend);
    return;
  }
  if (fade <= 0.0f) return;
  const float edge = std::max(0.0f, material.GetFloat("_EdgeWidth"));
  const Color edgeColor = material.GetColor("_FullGlowDissolveEdgeColor");
  MaterialGeometry::CutToCells(vertices, indices, _cut, _scratch);
  _pass.Clear();
  std::vector<int>& glow = _scratch.indices;  // reused: the cut is done with it
  glow.clear();
  for (std::size_t t = 0; t + 2 < _cut.indices.size(); t += 3) {
    const Vertex& a = _cut.vertices[static_cast<std::size_t>(_cut.indices[t])];
    const Vertex& b = _cut.vertices[static_cast<std::size_t>(_cut.indices[t + 1])];
    const Vertex& c = _cut.vertices[static_cast<std::size_t>(_cut.indices[t + 2])];
    const auto [x, y] = MaterialGeometry::CellOf(a, b, c);
    const float noise = MaterialGeometry::CellNoise(x, y);
    if (noise >= fade) continue;
    for (int k = 0; k < 3; ++k) _pass.indices.push_back(_cut.indices[t + static_cast<std::size_t>(k)]);
    if (noise >= fade - edge) {
      for (int k = 0; k < 3; ++k) glow.push_back(_cut.indices[t + static_cast<std::size_t>(k)]);
    }
  }
  if (_pass.indices.empty()) return;
  // The kept indices were copied from _cut, so they must be drawn with _cut's vertices.
  renderer.DrawTriangles(texture, _cut.vertices, _pass.indices, blend);
  if (glow.empty()) return;
  _pass.vertices.assign(_cut.vertices.begin(), _cut.vertices.end());
  for (Vertex& v : _pass.vertices) v.color = Color{edgeColor.r, edgeColor.g, edgeColor.b, v.color.a * edgeColor.a};
  renderer.DrawTriangles(texture, _pass.vertices, glow, BlendMode::Additive);
}

// Wipe, fade and effect are all piecewise linear in the distance across the picture. Cutting at
// each bend of the profile lets plain interpolation between vertices follow it exactly; a bend
// missing from _cuts would be smeared over a whole triangle.
void MaterialRenderer::DrawAlongProfile(IRenderer& renderer, const Texture* texture, std::span<const Vertex> vertices,
                                        std::span<const int> indices, BlendMode blend, const Material& material,
                                        double time) {
  const Material::Kind kind = material.kind();
  const float angle = material.GetFloat("_Angle");
  // The lower limit keeps the divisions by soft below defined; a softness of 0 becomes a very
  // narrow ramp.
  const float soft = std::max(1e-4f, material.GetFloat("_Softness"));
  auto across = [angle](const Vertex& v) { return MaterialGeometry::Across(v.uv, angle); };

  // Seen share at a distance d across, and the glow added there.
  float threshold = 0.0f;
  float glowAt = 0.0f;
  float shift = 0.0f;
  _cuts.clear();
  if (kind == Material::Kind::Wipe) {
    // 0 shows all of it, 1 none, with the soft edge running in from outside the picture.
    threshold = material.GetFloat("_Wipe") * (1.0f + soft) - soft;
    // With soft 0.2, _Wipe 0 puts the ramp at -0.2 to 0, _Wipe 0.5 at 0.4 to 0.6, and _Wipe 1 at 1
    // to 1.2, past the far corner.
    _cuts = {threshold, threshold + soft};
  } else if (kind == Material::Kind::DirectionalFade) {
    threshold = material.GetFloat("_DirectionalAlphaFadeFade");
    glowAt = material.GetFloat("_DirectionalGlowFadeFade");
    // Holds the bends of both the fade and the glow, so one cut mesh serves both passes.
    _cuts = {threshold - soft, threshold, glowAt - soft, glowAt, glowAt + soft};
  } else {
    shift = EffectShift(material, time);
    // Solves EffectBand's formula for d at each band's start, middle and end. Starting at -1
    // catches the band that enters as shift grows: at shift 0.9 its middle lies at (-1 + 0.5 +
    // 0.9) / 2 = 0.2.
    for (int j = -1; j <= static_cast<int>(EFFECT_BANDS); ++j) {
      for (float at : {0.5f - EFFECT_BAND_HALF_WIDTH, 0.5f, 0.5f + EFFECT_BAND_HALF_WIDTH}) {
        _cuts.push_back((static_cast<float>(j) + at + shift) / EFFECT_BANDS);
      }
    }
  }
  auto seen = [&](float d) {
    if (kind == Material::Kind::Wipe) return Clamp01((d - threshold) / soft);
    if (kind == Material::Kind::DirectionalFade) return Clamp01((threshold - d) / soft);
    return 1.0f;
  };
  MaterialGeometry::Cut(vertices, indices, across, _cuts, _cut);

  if (kind == Material::Kind::Effect) {
    const bool bright = material.GetFloat("_Bright") >= 0.5f;
    const Color c = material.GetColor("_Color");
    if (bright) {
      renderer.DrawTriangles(texture, vertices, indices, blend);
    } else {
      // Dark effects first sink the picture toward the colour's shadow.
      renderer.DrawTriangles(texture, vertices, indices, blend);
      _pass.vertices.assign(vertices.begin(), vertices.end());
      for (Vertex& v : _pass.vertices) {
        // A colour channel of 0 multiplies by 0.35 and one of 1 by 0.75, so even black does not
        // blot out the picture.
        v.color = Color{0.35f + 0.4f * c.r, 0.35f + 0.4f * c.g, 0.35f + 0.4f * c.b, v.color.a};
      }
      renderer.DrawTriangles(texture, _pass.vertices, indices, BlendMode::Multiply);
    }
    const float strength = bright ? 0.75f : 0.45f;
    // Only the bands need the cut mesh; the passes above have no profile and use the caller's
    // triangles.
    _pass.vertices.assign(_cut.vertices.begin(), _cut.vertices.end());
    for (Vertex& v : _pass.vertices) {
      const float k = EffectBand(across(v), shift) * strength;
      v.color = Color{c.r * k, c.g * k, c.b * k, v.color.a};
    }
    renderer.DrawTriangles(texture, _pass.vertices, _cut.indices, BlendMode::Additive);
    return;
  }

  // The picture, each vertex faded by the profile; wholly unseen pieces are left out.
  _pass.vertices.assign(_cut.vertices.begin(), _cut.vertices.end());
  _pass.indices.clear();
  for (Vertex& v : _pass.vertices) v.color.a *= seen(across(v));
  for (std::size_t t = 0; t + 2 < _cut.indices.size(); t += 3) {
    const int i0 = _cut.indices[t], i1 = _cut.indices[t + 1], i2 = _cut.indices[t + 2];
    // All three corners must be at zero: a piece with one visible corner still carries part of the
    // ramp.
    if (_pass.vertices[static_cast<std::size_t>(i0)].color.a <= 0.0f &&
        _pass.vertices[static_cast<std::size_t>(i1)].color.a <= 0.0f &&
        _pass.vertices[static_cast<std::size_t>(i2)].color.a <= 0.0f) {
      continue;
    }
    _pass.indices.insert(_pass.indices.end(), {i0, i1, i2});
  }
  if (!_pass.indices.empty()) renderer.DrawTriangles(texture, _pass.vertices, _pass.indices, blend);

  if (kind != Material::Kind::DirectionalFade) return;
  const Color g = material.GetColor("_DirectionalGlowColor");
  // Starts again from _cut because the first pass scaled the alphas by the fade; the glow needs
  // the unfaded ones to show beyond the picture's edge.
  _pass.vertices.assign(_cut.vertices.begin(), _cut.vertices.end());
  _pass.indices.clear();
  for (Vertex& v : _pass.vertices) {
    // A peak at glowAt falling to 0 at soft on either side: with glowAt 0.5 and soft 0.1, a
    // distance of 0.55 gives 0.5.
    const float k = std::max(0.0f, 1.0f - std::abs(across(v) - glowAt) / soft);
    v.color = Color{g.r * k, g.g * k, g.b * k, v.color.a * g.a};
  }
  for (std::size_t t = 0; t + 2 < _cut.indices.size(); t += 3) {
    const int i0 = _cut.indices[t], i1 = _cut.indices[t + 1], i2 = _cut.indices[t + 2];
    auto dark = [&](int i) {
      const Color& c = _pass.vertices[static_cast<std::size_t>(i)].color;
      return c.r <= 0.0f && c.g <= 0.0f && c.b <= 0.0f;
    };
    // Black adds nothing in an additive pass, so pieces dark at all three corners are dropped.
    if (dark(i0) && dark(i1) && dark(i2)) continue;
    _pass.indices.insert(_pass.indices.end(), {i0, i1, i2});
  }
  if (!_pass.indices.empty()) renderer.DrawTriangles(texture, _pass.vertices, _pass.indices, BlendMode::Additive);
}

}  // namespace engine
