/*
 * Turns the inherited discard on the enemy's hand, with the same amount and random flag.
 */
#include "game/battle/kinds/effects/DiscardOtherPlayerCards.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DiscardOtherPlayerCards::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

void DiscardOtherPlayerCards::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                             const CombatEffectFinished& finished) const {
  battle.Discard(Side::Enemy, amount(), randomOrder(), finished);
}

// The hand must cover the whole amount: for an amount of 2, two cards pass and one does not. The
// inherited threshold is not read.
bool DiscardOtherPlayerCards::IsUseful(const EffectBattle& battle) const {
  return battle.handCount(Side::Enemy) >= amount();
}

}  // namespace vestrel
