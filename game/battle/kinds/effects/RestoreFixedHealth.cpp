#include "game/battle/kinds/effects/RestoreFixedHealth.h"

namespace vestrel {

int RestoreFixedHealth::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
