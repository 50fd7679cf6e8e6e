#include "game/battle/kinds/effects/FreeSkillCost.h"

namespace vestrel {

int FreeSkillCost::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
