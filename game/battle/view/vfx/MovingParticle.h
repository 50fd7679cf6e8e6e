#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace vestrel {

// A part of a played effect that flies from the source to a target: it waits its start delay,
// then eases out to where the target stood when it set off, and stops emitting on arrival. It
// moves by the scaled clock in its own update, so it adds no wake of its own to a battle that
// jumps from wake to wake: the window's effects never change when the rules act.
class MovingParticle : public engine::Component {
public:
  static constexpr float BASE_TRAVEL_TIME = 0.2f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<MovingParticle>(*this); }

  // Starts the flight now, in world positions; travelTime excludes the start delay.
  void PlayAndMoveToTarget(engine::Vector3 from, engine::Vector3 to, float travelTime, float startDelay,
                           engine::ParticleSystem* mainParticleSystem);
  bool arrived() const { return _arrived; }

protected:
  void Update() override;

private:
  engine::Ref<engine::ParticleSystem> _mainParticleSystem;
  engine::Vector3 _from{};
  engine::Vector3 _to{};
  float _travelTime = 0.0f;
  float _startDelay = 0.0f;
  double _startedAt = 0.0;
  bool _flying = false;
  bool _arrived = false;
};

}  // namespace vestrel
