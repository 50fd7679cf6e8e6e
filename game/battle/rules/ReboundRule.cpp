/*
 * Disarms a rebound as it fires and sums the thrown-back damage in 64 bits, so clamping replaces
 * overflow.
 */
#include "game/battle/rules/ReboundRule.h"

#include <algorithm>
#include <climits>

namespace vestrel {

int ReboundRule::Trigger(int& armed) {
  if (armed <= 0) return 0;
  const int amount = armed;
  armed = 0;
  return amount;
}

int ReboundRule::LandingAmount(int armed, int attackerAttack) {
  return static_cast<int>(std::clamp<long long>(1LL * armed + attackerAttack, INT_MIN, INT_MAX));
}

}  // namespace vestrel
