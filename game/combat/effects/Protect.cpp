#include "game/combat/effects/Protect.h"

namespace vestrel {

int Protect::GetMainEffectAmount(const CardBattleData* /*source*/) const { return amountOfRounds(); }

}  // namespace vestrel
