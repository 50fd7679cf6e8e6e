/*
 * Reports a main amount of 0 and does not read the source.
 */
#include "game/combat/effects/DiscardCardsFinalBanishment.h"

namespace vestrel {

int DiscardCardsFinalBanishment::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
