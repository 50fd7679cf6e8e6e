#include "game/battle/kinds/effects/RestoreCombatHealth.h"

namespace vestrel {

int RestoreCombatHealth::GetMainEffectAmount(const Source* source) const { return SourceAttackPower(source); }

}  // namespace vestrel
