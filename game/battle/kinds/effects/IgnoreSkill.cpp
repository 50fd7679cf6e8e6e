#include "game/battle/kinds/effects/IgnoreSkill.h"

namespace vestrel {

int IgnoreSkill::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
