/*
 * Reports a constant main amount of 1, whatever the source.
 */
#include "game/combat/effects/DrawCardOnKill.h"

namespace vestrel {

int DrawCardOnKill::GetMainEffectAmount(const Source* /*source*/) const { return 1; }

}  // namespace vestrel
