/*
 * Shows an armed eruption's blast and clears it away. IE_Activate sets the order: explosion and
 * sound at 0 s, cracks hidden and onActivate run at 0.5 s, DestroyParent at 1.0 s, which leaves
 * the effect drawn for 5 s more. The objects are held weakly, and a step whose object is gone is
 * skipped.
 */
#include "game/battle/view/vfx/MagmaEruptionAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/view/vfx/EffectSound.h"
#include "game/battle/view/vfx/PlayedVFXAnimation.h"

namespace vestrel {

void MagmaEruptionAnimation::Setup(engine::GameObject* parent, engine::ParticleSystem* explosion,
                                   engine::GameObject* loopingCracks, std::string explosionSound) {
  _parent = parent;
  _explosion = explosion;
  _loopingCracks = loopingCracks;
  _explosionSound = std::move(explosionSound);
  if (explosion != nullptr) explosion->gameObject().SetActive(false);
}

void MagmaEruptionAnimation::ShowExplosion() {
  if (engine::ParticleSystem* explosion = _explosion.get()) {
    explosion->gameObject().SetActive(true);
    explosion->Play();
  }
  EffectSound::Play(_explosionSound);
}

void MagmaEruptionAnimation::HideCracks() {
  if (engine::GameObject* cracks = _loopingCracks.get()) cracks->SetActive(false);
}

void MagmaEruptionAnimation::DestroyParent() {
  engine::GameObject* parent = _parent.get();
  if (parent == nullptr) return;
  // A played effect counts down in its own LateUpdate; the engine's delayed destroy serves only a
  // parent without that component.
  if (auto* played = parent->GetComponent<PlayedVFXAnimation>()) {
    played->DestroyAfter(DESTROY_DELAY);
  } else {
    engine::GameObject::Destroy(parent, DESTROY_DELAY);
  }
}

// The reference is taken by value and looked up again after each wait, since the animation may be
// destroyed meanwhile. The waits and onActivate do not depend on it.
engine::Routine MagmaEruptionAnimation::IE_Activate(engine::Ref<MagmaEruptionAnimation> animation,
                                                    std::function<void()> onActivate) {
  if (MagmaEruptionAnimation* shown = animation.get()) shown->ShowExplosion();
  co_await engine::WaitForSeconds(IMPACT_DELAY);
  if (MagmaEruptionAnimation* shown = animation.get()) shown->HideCracks();
  if (onActivate) onActivate();
  co_await engine::WaitForSeconds(ANIMATION_FINISHED_DELAY);
  if (MagmaEruptionAnimation* shown = animation.get()) shown->DestroyParent();
}

}  // namespace vestrel
