/*
 * Animates a border by lowering its material's wipe value from 1 to 0. Setup prepares the
 * material, Start notes the time, and Update writes the value until the duration has passed.
 */
#include "game/battle/view/vfx/EnrageBorderParticle.h"

#include "engine/render/Material.h"
#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace vestrel {

void EnrageBorderParticle::Setup(engine::Graphic* psRenderer) {
  _psRenderer = psRenderer;
  if (psRenderer == nullptr) return;
  // A graphic without a material gets a new wipe material instead of a copy.
  auto material = psRenderer->material() ? psRenderer->material()->Instantiate()
                                         : std::make_shared<engine::Material>("EnrageBorder", engine::Material::Kind::Wipe);
  material->SetFloat(WIPE, 1.0f);
  psRenderer->SetMaterial(std::move(material));
}

float EnrageBorderParticle::wipe() const {
  const engine::Graphic* graphic = _psRenderer.get();
  return graphic != nullptr && graphic->material() ? graphic->material()->GetFloat(WIPE) : 0.0f;
}

void EnrageBorderParticle::Start() {
  _startedAt = time().time();
  Update();
}

// Frame by frame rather than a tween: the window's effects add no wake to a battle.
void EnrageBorderParticle::Update() {
  engine::Graphic* graphic = _psRenderer.get();
  if (_startedAt < 0.0 || graphic == nullptr || !graphic->material()) return;
  const double elapsed = time().time() - _startedAt;
  // After 0.25 seconds the value is 0.75; the clamp stops a late frame from going below zero.
  graphic->material()->SetFloat(WIPE, static_cast<float>(std::max(0.0, 1.0 - elapsed / WIPE_DURATION)));
  // A negative start time means not running, so later updates return early.
  if (elapsed >= WIPE_DURATION) _startedAt = -1.0;
}

}  // namespace vestrel
