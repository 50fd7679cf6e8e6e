/*
 * Reports the configured amount() without reading the source.
 */
#include "game/combat/effects/RestoreEnergy.h"

namespace vestrel {

int RestoreEnergy::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

}  // namespace vestrel
