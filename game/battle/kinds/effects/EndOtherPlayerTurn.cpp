#include "game/battle/kinds/effects/EndOtherPlayerTurn.h"

namespace vestrel {

int EndOtherPlayerTurn::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
