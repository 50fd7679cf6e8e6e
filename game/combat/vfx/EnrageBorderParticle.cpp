/*
 * Animates the WIPE value of a graphic's material from 1 down to 0. Setup stores the graphic and
 * gives it a material, and Start runs the tween on it.
 */
#include "game/combat/vfx/EnrageBorderParticle.h"

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace vestrel {

void EnrageBorderParticle::Setup(engine::Graphic* psRenderer) {
  _psRenderer = psRenderer;
  if (psRenderer == nullptr) return;
  // Works on an instance so that the wipe does not show on other graphics using the same material;
  // a graphic without one gets a new Wipe material.
  auto material = psRenderer->material() ? psRenderer->material()->Instantiate()
                                         : std::make_shared<engine::Material>("EnrageBorder", engine::Material::Kind::Wipe);
  material->SetFloat(WIPE, 1.0f);
  psRenderer->SetMaterial(std::move(material));
}

float EnrageBorderParticle::wipe() const {
  const engine::Graphic* graphic = _psRenderer.get();
  // Without a graphic or material this gives 0, the same as a finished wipe.
  return graphic != nullptr && graphic->material() ? graphic->material()->GetFloat(WIPE) : 0.0f;
}

void EnrageBorderParticle::Start() {
  engine::Graphic* graphic = _psRenderer.get();
  if (graphic == nullptr || !graphic->material()) return;
  std::shared_ptr<engine::Material> material = graphic->material();
  material->SetFloat(WIPE, 1.0f);
  // Both lambdas hold the shared pointer, so the material outlives a graphic that goes away during
  // the tween.
  engine::Tweens::For(*this).TweenFloat([material] { return material->GetFloat(WIPE); },
                                        [material](float value) { material->SetFloat(WIPE, value); }, 0.0f,
                                        WIPE_DURATION);
}

}  // namespace vestrel
