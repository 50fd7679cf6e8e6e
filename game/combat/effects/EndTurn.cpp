/*
 * Reports a main amount of 0 for any source.
 */
#include "game/combat/effects/EndTurn.h"

namespace vestrel {

int EndTurn::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
