#include "game/battle/kinds/effects/LuckyDrawDiscard.h"

namespace vestrel {

int LuckyDrawDiscard::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
