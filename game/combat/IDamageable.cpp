/*
 * Lets a ReboundActivated listener take over the rebound, including the finished call; without
 * one, the hit lands immediately.
 */
#include "game/combat/IDamageable.h"

#include <climits>

#include "game/combat/ReboundHit.h"

namespace vestrel {

void IDamageable::ActivateRebound(VestrelCard& attacker, int armedAmount, std::function<void()> finished) {
  if (ReboundActivated) {
    ReboundActivated.Invoke(*this, attacker, armedAmount, std::move(finished));
    return;
  }
  ReboundHit::Land(attacker, armedAmount);
  if (finished) finished();
}

}  // namespace vestrel
