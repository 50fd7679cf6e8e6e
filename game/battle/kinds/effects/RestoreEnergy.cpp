#include "game/battle/kinds/effects/RestoreEnergy.h"

namespace vestrel {

int RestoreEnergy::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

}  // namespace vestrel
