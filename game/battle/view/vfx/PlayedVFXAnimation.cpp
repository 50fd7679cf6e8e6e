/*
 * Keeps a played effect's impact parts as weak references by target index and decides when its
 * root object goes: at the time set by DestroyAfter, or once every part is gone if that was asked
 * for.
 */
#include "game/battle/view/vfx/PlayedVFXAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/battle/view/vfx/ImpactParticle.h"

namespace vestrel {

void PlayedVFXAnimation::AddImpactParticle(ImpactParticle* impactParticle) { _impactParticles.emplace_back(impactParticle); }

ImpactParticle* PlayedVFXAnimation::GetImpactParticle(int targetIndex) const {
  if (targetIndex < 0 || static_cast<std::size_t>(targetIndex) >= _impactParticles.size()) return nullptr;
  return _impactParticles[static_cast<std::size_t>(targetIndex)].get();
}

std::vector<ImpactParticle*> PlayedVFXAnimation::ImpactParticles() const {
  std::vector<ImpactParticle*> parts;
  // Parts that are gone stay in the result as null, so positions still match the target indices.
  for (const auto& part : _impactParticles) parts.push_back(part.get());
  return parts;
}

void PlayedVFXAnimation::DestroyAfter(float seconds) { _destroyAt = time().time() + seconds; }

void PlayedVFXAnimation::LateUpdate() {
  if (_destroyAt >= 0.0 && time().time() >= _destroyAt) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  // An effect that never had parts is not taken as finished; only a set time ends it here.
  if (!_destroyWhenPartsGone || _impactParticles.empty()) return;
  for (const auto& part : _impactParticles) {
    if (part.get() != nullptr) return;
  }
  engine::GameObject::Destroy(&gameObject());
}

void PlayedVFXAnimation::Play(CardController* cardController) { OnPlay.Invoke(cardController); }

}  // namespace vestrel
