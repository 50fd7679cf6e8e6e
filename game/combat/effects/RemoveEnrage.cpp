/*
 * Reports a constant main amount of 0 for any source.
 */
#include "game/combat/effects/RemoveEnrage.h"

namespace vestrel {

int RemoveEnrage::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
