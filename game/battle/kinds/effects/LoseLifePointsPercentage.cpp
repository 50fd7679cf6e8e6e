#include "game/battle/kinds/effects/LoseLifePointsPercentage.h"

namespace vestrel {

int LoseLifePointsPercentage::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _percentages);
}

}  // namespace vestrel
