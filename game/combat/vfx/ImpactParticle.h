#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace vestrel {

class IDamageable;

// The part of a played effect shown at one target. A combat effect may keep it as a lasting mark
// (a frozen creature's frost) and end it when the state ends.
class ImpactParticle : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ImpactParticle>(*this); }

  void Setup(engine::ParticleSystem* particleSystem);
  engine::ParticleSystem* mainParticleSystem() const { return _mainParticleSystem.get(); }
  // Follows a target while it lives (a mark riding on a card that moves).
  void Track(IDamageable* target) { _trackingSource = target; }

  // Gone at once.
  void Destroy();
  // Stops emitting at once and takes the played effect away after delay seconds.
  void DestroyAnimation(float delay);

protected:
  void LateUpdate() override;

private:
  engine::Ref<engine::ParticleSystem> _mainParticleSystem;
  IDamageable* _trackingSource = nullptr;
};

}  // namespace vestrel
