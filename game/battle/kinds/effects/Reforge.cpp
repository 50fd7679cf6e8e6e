#include "game/battle/kinds/effects/Reforge.h"

namespace vestrel {

int Reforge::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
