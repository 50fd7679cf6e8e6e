/*
 * Reports percentage() as the main amount, the same for any source.
 */
#include "game/combat/effects/RestoreHealthPercentage.h"

namespace vestrel {

int RestoreHealthPercentage::GetMainEffectAmount(const CardBattleData* /*source*/) const { return percentage(); }

}  // namespace vestrel
