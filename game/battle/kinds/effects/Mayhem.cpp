#include "game/battle/kinds/effects/Mayhem.h"

namespace vestrel {

int Mayhem::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
