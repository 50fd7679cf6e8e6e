#include "game/battle/kinds/effects/ManaShield.h"

namespace vestrel {

int ManaShield::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _effectAmounts);
}

}  // namespace vestrel
