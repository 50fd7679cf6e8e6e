/*
 * Turns an armed combat hit back on its attacker, through a subscribed handler or by landing it at
 * once.
 */
#include "game/battle/view/IDamageable.h"

#include "game/battle/rules/ReboundRule.h"
#include "game/battle/view/ReboundHit.h"
#include "game/battle/view/vfx/ImpactParticle.h"

namespace vestrel {

bool IDamageable::ThrowBackArmedHit(VestrelCard& attacker, ImpactParticle* impactParticle, std::function<void()> finished) {
  const int armedAmount = ReboundRule::Trigger(armedRebound());
  if (armedAmount <= 0) return false;
  if (impactParticle != nullptr) impactParticle->Destroy();
  if (ReboundActivated) {
    // finished is moved to the handler, which must run it; only the direct path below runs it
    // here.
    ReboundActivated.Invoke(*this, attacker, armedAmount, std::move(finished));
    return true;
  }
  ReboundHit::Land(attacker, armedAmount);
  if (finished) finished();
  return true;
}

}  // namespace vestrel
