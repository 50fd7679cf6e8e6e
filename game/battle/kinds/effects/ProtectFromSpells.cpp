#include "game/battle/kinds/effects/ProtectFromSpells.h"

namespace vestrel {

int ProtectFromSpells::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
