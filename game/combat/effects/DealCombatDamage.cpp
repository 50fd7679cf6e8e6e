#include "game/combat/effects/DealCombatDamage.h"

namespace vestrel {

int DealCombatDamage::GetMainEffectAmount(const CardBattleData* source) const { return SourceAttackPower(source); }

}  // namespace vestrel
