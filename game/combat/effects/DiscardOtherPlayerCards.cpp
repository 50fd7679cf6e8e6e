/*
 * Reports the configured amount(), which does not vary with the source.
 */
#include "game/combat/effects/DiscardOtherPlayerCards.h"

namespace vestrel {

int DiscardOtherPlayerCards::GetMainEffectAmount(const CardBattleData* /*source*/) const { return amount(); }

}  // namespace vestrel
