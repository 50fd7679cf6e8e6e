#include "game/battle/kinds/effects/OncePerTurn.h"

namespace vestrel {

int OncePerTurn::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
