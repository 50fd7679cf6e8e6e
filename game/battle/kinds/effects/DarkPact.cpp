#include "game/battle/kinds/effects/DarkPact.h"

namespace vestrel {

int DarkPact::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
