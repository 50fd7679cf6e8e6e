/*
 * Looks up the main amount for the source in _amounts.
 */
#include "game/combat/effects/RestoreMana.h"

namespace vestrel {

int RestoreMana::GetMainEffectAmount(const CardBattleData* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
