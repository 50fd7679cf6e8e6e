#include "game/battle/kinds/effects/DealSpellDamage.h"

namespace vestrel {

int DealSpellDamage::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _damage);
}

}  // namespace vestrel
