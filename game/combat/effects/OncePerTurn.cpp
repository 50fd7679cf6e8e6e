/*
 * Reports a main amount of 0; this number ignores the source.
 */
#include "game/combat/effects/OncePerTurn.h"

namespace vestrel {

int OncePerTurn::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
