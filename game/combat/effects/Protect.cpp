/*
 * Reports amountOfRounds() as the main amount, whatever the source.
 */
#include "game/combat/effects/Protect.h"

namespace vestrel {

int Protect::GetMainEffectAmount(const Source* /*source*/) const { return amountOfRounds(); }

}  // namespace vestrel
