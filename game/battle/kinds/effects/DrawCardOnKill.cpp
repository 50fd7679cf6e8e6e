#include "game/battle/kinds/effects/DrawCardOnKill.h"

namespace vestrel {

int DrawCardOnKill::GetMainEffectAmount(const Source* /*source*/) const { return 1; }

}  // namespace vestrel
