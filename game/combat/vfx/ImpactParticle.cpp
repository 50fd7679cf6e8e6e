/*
 * Keeps an effect part at its tracked target and ends the effect on request. LateUpdate copies the
 * target's position until the target is dead or has no view.
 */
#include "game/combat/vfx/ImpactParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/combat/IDamageable.h"

namespace vestrel {

void ImpactParticle::Setup(engine::ParticleSystem* particleSystem) { _mainParticleSystem = particleSystem; }

// Removes this part's own object only, whereas DestroyAnimation removes the parent and everything
// below it.
void ImpactParticle::Destroy() { engine::GameObject::Destroy(&gameObject()); }

void ImpactParticle::DestroyAnimation(float delay) {
  if (engine::ParticleSystem* particles = _mainParticleSystem.get()) particles->Stop();
  // Tracking ends at once, so the part no longer follows the target during the delay.
  _trackingSource = nullptr;
  engine::Transform* parent = gameObject().transform().parent();
  // A part played on its own has no effect above it to take away.
  if (parent == nullptr) return;
  engine::GameObject::Destroy(&parent->gameObject(), delay);
}

void ImpactParticle::LateUpdate() {
  if (_trackingSource == nullptr) return;
  engine::GameObject* target = _trackingSource->viewObject();
  if (target == nullptr || _trackingSource->IsDeadOrNull()) {
    // Once dropped, the target is not picked up again without a new call to Track.
    _trackingSource = nullptr;
    return;
  }
  gameObject().transform().SetPosition(target->transform().position());
}

}  // namespace vestrel
