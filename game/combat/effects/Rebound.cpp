/*
 * Looks up the main amount for the source in _damage.
 */
#include "game/combat/effects/Rebound.h"

namespace vestrel {

int Rebound::GetMainEffectAmount(const CardBattleData* source) const {
  return GetEffectAmount(source, _damage);
}

}  // namespace vestrel
