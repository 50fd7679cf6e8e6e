#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace vestrel {

class CardController;
class IDamageable;
class ImpactParticle;
class VestrelCard;

// Plays a skill's visual effect and reports its impact, when the effects apply. Without a window
// no effect is drawn and the impact comes after the effect's flight time on the game clock, with no
// impact particles; the effect views hook in here.
class VFXAnimator : public engine::Component {
public:
  // Time from the start of an effect that flies nowhere to its impact.
  static constexpr float DEFAULT_IMPACT_DELAY = 0.5f;

  using OnImpact = std::function<void(const std::vector<ImpactParticle*>& impactParticles)>;

  void PlayAnimation(VestrelCard* source, const std::vector<IDamageable*>& targets, CardController* cardController,
                     OnImpact onImpact);
  void SetImpactDelay(float seconds) { _impactDelay = seconds; }

private:
  engine::Routine IE_Impact(OnImpact onImpact);

  float _impactDelay = DEFAULT_IMPACT_DELAY;
};

}  // namespace vestrel
