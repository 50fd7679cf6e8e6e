#include "game/battle/view/ReboundHit.h"

#include <algorithm>
#include <climits>

#include "game/cards/CardBattleData.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

bool ReboundHit::Land(VestrelCard& attacker, int armedAmount) {
  const CardBattleData* record = attacker.cardBattleData();
  const long long attack = record != nullptr ? record->currentAttackPower() : 0;
  const int amount = static_cast<int>(std::clamp<long long>(armedAmount + attack, INT_MIN, INT_MAX));
  return attacker.TakeFixedDamage(amount, DamageType::CombatDamage);
}

}  // namespace vestrel
