#include "game/battle/kinds/effects/Enrage.h"

namespace vestrel {

int Enrage::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, ATTACK_BONUS);
}

}  // namespace vestrel
