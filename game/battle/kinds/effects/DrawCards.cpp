#include "game/battle/kinds/effects/DrawCards.h"

namespace vestrel {

int DrawCards::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
