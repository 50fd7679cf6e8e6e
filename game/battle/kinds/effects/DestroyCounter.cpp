#include "game/battle/kinds/effects/DestroyCounter.h"

namespace vestrel {

int DestroyCounter::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
