#include "game/combat/effects/RestoreEnergy.h"

namespace vestrel {

int RestoreEnergy::GetMainEffectAmount(const CardBattleData* /*source*/) const { return amount(); }

}  // namespace vestrel
