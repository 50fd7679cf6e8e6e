/*
 * Takes the main amount from the source through SourceAttackPower.
 */
#include "game/combat/effects/DealCombatDamage.h"

namespace vestrel {

int DealCombatDamage::GetMainEffectAmount(const Source* source) const { return SourceAttackPower(source); }

}  // namespace vestrel
