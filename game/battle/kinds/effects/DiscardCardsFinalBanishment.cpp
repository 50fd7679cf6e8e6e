#include "game/battle/kinds/effects/DiscardCardsFinalBanishment.h"

namespace vestrel {

int DiscardCardsFinalBanishment::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
