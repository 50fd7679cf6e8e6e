/*
 * Looks up the main amount for the source in _percentages.
 */
#include "game/combat/effects/LoseLifePointsPercentage.h"

namespace vestrel {

int LoseLifePointsPercentage::GetMainEffectAmount(const CardBattleData* source) const {
  return GetEffectAmount(source, _percentages);
}

}  // namespace vestrel
