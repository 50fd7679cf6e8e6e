#include "game/battle/kinds/effects/DealCombatDamage.h"

namespace vestrel {

int DealCombatDamage::GetMainEffectAmount(const Source* source) const { return SourceAttackPower(source); }

}  // namespace vestrel
