/*
 * Looks up the main amount for the source in _amounts.
 */
#include "game/combat/effects/DrawCards.h"

namespace vestrel {

int DrawCards::GetMainEffectAmount(const CardBattleData* source) const {
  return GetEffectAmount(source, _amounts);
}

}  // namespace vestrel
