#include "game/battle/kinds/effects/Protect.h"

namespace vestrel {

int Protect::GetMainEffectAmount(const Source* /*source*/) const { return amountOfRounds(); }

}  // namespace vestrel
