/*
 * Flies a part between two fixed points. PlayAndMoveToTarget stores the flight and puts the part
 * at its start, then Update derives the position from the time elapsed, so uneven frames do not
 * change the arrival time.
 */
#include "game/battle/view/vfx/MovingParticle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"

namespace vestrel {

void MovingParticle::PlayAndMoveToTarget(engine::Vector3 from, engine::Vector3 to, float travelTime, float startDelay,
                                         engine::ParticleSystem* mainParticleSystem) {
  _from = from;
  _to = to;
  _travelTime = travelTime;
  _startDelay = startDelay;
  _mainParticleSystem = mainParticleSystem;
  _startedAt = time().time();
  _flying = true;
  _arrived = false;
  gameObject().transform().SetPosition(from);
}

void MovingParticle::Update() {
  if (!_flying) return;
  const double elapsed = time().time() - _startedAt - _startDelay;
  if (elapsed < 0.0) return;
  // A travel time of zero arrives on the first update after the delay, without dividing by it.
  // Halfway through, t = 0.5 gives eased = 0.75.
  const float t = _travelTime > 0.0f ? static_cast<float>(std::min(1.0, elapsed / _travelTime)) : 1.0f;
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad
  gameObject().transform().SetPosition(_from + (_to - _from) * eased);
  if (t < 1.0f) return;
  _flying = false;
  _arrived = true;
  if (engine::ParticleSystem* particles = _mainParticleSystem.get()) particles->Stop();
}

}  // namespace vestrel
