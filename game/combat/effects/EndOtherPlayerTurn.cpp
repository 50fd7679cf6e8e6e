/*
 * Reports a main amount of 0, leaving the source unread.
 */
#include "game/combat/effects/EndOtherPlayerTurn.h"

namespace vestrel {

int EndOtherPlayerTurn::GetMainEffectAmount(const CardBattleData* /*source*/) const { return 0; }

}  // namespace vestrel
