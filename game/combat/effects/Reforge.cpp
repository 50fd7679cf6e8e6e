/*
 * Reports a main amount of 0, not depending on the source.
 */
#include "game/combat/effects/Reforge.h"

namespace vestrel {

int Reforge::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
