#include "game/battle/kinds/effects/EndTurn.h"

namespace vestrel {

int EndTurn::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
