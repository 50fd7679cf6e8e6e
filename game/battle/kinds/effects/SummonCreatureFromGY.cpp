#include "game/battle/kinds/effects/SummonCreatureFromGY.h"

namespace vestrel {

int SummonCreatureFromGY::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _healthOnRevive);
}

}  // namespace vestrel
