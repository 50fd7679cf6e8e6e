/*
 * Reports a main amount of 0 without using the source.
 */
#include "game/combat/effects/InvokeEnrage.h"

namespace vestrel {

int InvokeEnrage::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
