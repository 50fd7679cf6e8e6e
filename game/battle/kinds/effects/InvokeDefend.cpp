#include "game/battle/kinds/effects/InvokeDefend.h"

namespace vestrel {

int InvokeDefend::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
