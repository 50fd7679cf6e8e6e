/*
 * Reports a main amount of 0; the source plays no part.
 */
#include "game/combat/effects/FirstCardOnly.h"

namespace vestrel {

int FirstCardOnly::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
