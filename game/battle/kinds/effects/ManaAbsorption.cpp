#include "game/battle/kinds/effects/ManaAbsorption.h"

namespace vestrel {

int ManaAbsorption::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
