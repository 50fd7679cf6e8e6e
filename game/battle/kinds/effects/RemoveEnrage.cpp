#include "game/battle/kinds/effects/RemoveEnrage.h"

namespace vestrel {

int RemoveEnrage::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
