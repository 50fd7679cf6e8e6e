#include "game/battle/kinds/effects/FirstCardOnly.h"

namespace vestrel {

int FirstCardOnly::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
