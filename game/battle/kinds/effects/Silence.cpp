#include "game/battle/kinds/effects/Silence.h"

namespace vestrel {

int Silence::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
