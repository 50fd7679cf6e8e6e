/*
 * Works out what a thrown-back hit deals to its attacker and applies it.
 */
#include "game/battle/view/ReboundHit.h"

#include "game/battle/rules/ReboundRule.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

bool ReboundHit::Land(VestrelCard& attacker, int armedAmount) {
  const CardBattleData* record = attacker.cardBattleData();
  // An attacker without a record counts as attack 0, so only the armed amount adds to the hit.
  const int attack = record != nullptr ? record->currentAttackPower() : 0;
  return attacker.TakeFixedDamage(ReboundRule::LandingAmount(armedAmount, attack), DamageType::CombatDamage);
}

}  // namespace vestrel
