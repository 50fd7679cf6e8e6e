#include "game/battle/kinds/effects/DestroyCreatureExecution.h"

namespace vestrel {

int DestroyCreatureExecution::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _healthThreshold);
}

}  // namespace vestrel
