/*
 * Reports a main amount of 0, independent of the source.
 */
#include "game/combat/effects/Guard.h"

namespace vestrel {

int Guard::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
