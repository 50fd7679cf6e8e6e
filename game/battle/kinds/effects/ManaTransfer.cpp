#include "game/battle/kinds/effects/ManaTransfer.h"

namespace vestrel {

int ManaTransfer::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _effectAmounts);
}

}  // namespace vestrel
