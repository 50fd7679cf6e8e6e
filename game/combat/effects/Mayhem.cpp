/*
 * Reports 0 as main amount, the same for every source.
 */
#include "game/combat/effects/Mayhem.h"

namespace vestrel {

int Mayhem::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
