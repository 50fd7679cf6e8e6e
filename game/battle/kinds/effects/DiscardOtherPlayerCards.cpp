#include "game/battle/kinds/effects/DiscardOtherPlayerCards.h"

namespace vestrel {

int DiscardOtherPlayerCards::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

}  // namespace vestrel
