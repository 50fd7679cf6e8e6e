/*
 * Looks up the main amount for the source in _amounts.
 */
#include "game/combat/effects/RestoreFixedHealth.h"

namespace vestrel {

int RestoreFixedHealth::GetMainEffectAmount(const CardBattleData* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
