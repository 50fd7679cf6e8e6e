/*
 * Works out a tint from a material's name and role and puts it on an image. TintFor holds the
 * whole decision and keeps no state, so equal inputs give equal colours.
 */
#include "game/battle/view/CardMaterials.h"

#include <cmath>
#include <cstdint>

#include "engine/ui/Image.h"

namespace vestrel {

namespace {

// A stable hue in [0, 1) from a name (FNV-1a), so the same effect always looks the same.
float HueOf(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  // The remainder is 0 to 359, so the result stays below 1: a remainder of 90 gives 0.25.
  return static_cast<float>(hash % 360u) / 360.0f;
}

// Hue 0.25, saturation 0.35, value 1: h is 1.5, c 0.35, x 0.175 and m 0.65, so case 1 gives red
// 0.825, green 1.0, blue 0.65.
engine::Color FromHsv(float hue, float saturation, float value) {
  const float h = hue * 6.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0.0f, g = 0.0f, b = 0.0f;
  switch (static_cast<int>(h) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

engine::Color CardMaterials::TintFor(const std::string& material, CardMaterialRole role) {
  // An empty name wins over the role: even Grayscale then gives white.
  if (material.empty()) return engine::Color::White();
  switch (role) {
    case CardMaterialRole::Grayscale:
      return {GRAYSCALE_SHADE, GRAYSCALE_SHADE, GRAYSCALE_SHADE, 1.0f};
    case CardMaterialRole::Effect:
      return FromHsv(HueOf(material), EFFECT_SATURATION, 1.0f);
    case CardMaterialRole::Highlight:
    case CardMaterialRole::None:
      break;
  }
  return engine::Color::White();
}

void CardMaterials::Apply(engine::Image& image, const std::string& material, CardMaterialRole role) const {
  image.SetTint(TintFor(material, role));
}

}  // namespace vestrel
