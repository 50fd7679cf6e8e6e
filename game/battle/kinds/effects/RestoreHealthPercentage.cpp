#include "game/battle/kinds/effects/RestoreHealthPercentage.h"

namespace vestrel {

int RestoreHealthPercentage::GetMainEffectAmount(const Source* /*source*/) const { return percentage(); }

}  // namespace vestrel
