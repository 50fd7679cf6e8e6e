#include "game/battle/kinds/effects/RestoreMana.h"

namespace vestrel {

int RestoreMana::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
