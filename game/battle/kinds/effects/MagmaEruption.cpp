#include "game/battle/kinds/effects/MagmaEruption.h"

namespace vestrel {

int MagmaEruption::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _damage);
}

}  // namespace vestrel
