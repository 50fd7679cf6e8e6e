/*
 * Reports a main amount of 0 whatever the source is.
 */
#include "game/combat/effects/DestroyCounter.h"

namespace vestrel {

int DestroyCounter::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
