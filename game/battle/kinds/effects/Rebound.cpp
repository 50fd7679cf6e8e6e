#include "game/battle/kinds/effects/Rebound.h"

namespace vestrel {

int Rebound::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _damage);
}

}  // namespace vestrel
