#include "game/combat/effects/DrawCardOnKill.h"

namespace vestrel {

int DrawCardOnKill::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 1; }

}  // namespace vestrel
