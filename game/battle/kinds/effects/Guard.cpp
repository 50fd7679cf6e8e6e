#include "game/battle/kinds/effects/Guard.h"

namespace vestrel {

int Guard::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
