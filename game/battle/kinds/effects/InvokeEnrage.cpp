#include "game/battle/kinds/effects/InvokeEnrage.h"

namespace vestrel {

int InvokeEnrage::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
