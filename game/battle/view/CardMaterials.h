#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Image;
}

namespace vestrel {

// What a material is used for on a card face; the look follows from it while the engine draws
// pictures without materials.
enum class CardMaterialRole {
  None,       // the plain picture
  Grayscale,  // a card the player has not unlocked, a spent passive skill
  Highlight,  // the highlight frame and the battle tutorial's marked cards
  Effect,     // a card effect on the artwork
};

// Puts materials on the images of a card face. The engine has no materials yet, only a colour and
// a tint per picture, so this look shows a material as a tint: grey for greying out, a light hue
// taken from the material's name for an effect, none for highlights (their frame colour shows
// them). A look with real materials replaces this one through VestrelCardFace::SetMaterials.
class CardMaterials {
public:
  virtual ~CardMaterials() = default;
  // material: a material asset path; empty for none (then role is None).
  virtual void Apply(engine::Image& image, const std::string& material, CardMaterialRole role) const;

  // The tint the default look gives.
  static engine::Color TintFor(const std::string& material, CardMaterialRole role);
  static constexpr float GRAYSCALE_SHADE = 0.5f;
  static constexpr float EFFECT_SATURATION = 0.35f;
};

}  // namespace vestrel
