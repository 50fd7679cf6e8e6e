#include "game/battle/kinds/effects/Freeze.h"

namespace vestrel {

int Freeze::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
