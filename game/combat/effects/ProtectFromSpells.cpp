/*
 * Reports a main amount of 0, with the source ignored.
 */
#include "game/combat/effects/ProtectFromSpells.h"

namespace vestrel {

int ProtectFromSpells::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
