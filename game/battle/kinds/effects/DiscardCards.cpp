/*
 * Discards cards from the acting side's own hand; the battle receives the finished callback along
 * with the request, so no method here runs it.
 */
#include "game/battle/kinds/effects/DiscardCards.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

DiscardCards::DiscardCards() = default;
DiscardCards::DiscardCards(std::string name) : CombatEffectKind(std::move(name)) {}

int DiscardCards::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

void DiscardCards::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                  const CombatEffectFinished& finished) const {
  battle.Discard(Side::Own, amount(), randomOrder(), finished);
}

bool DiscardCards::IsPossible(const EffectBattle& /*battle*/) const { return true; }

// The threshold is an inclusive upper bound on the hand, so a nearly empty hand favours the
// effect; the amount plays no part.
bool DiscardCards::IsUseful(const EffectBattle& battle) const {
  return battle.handCount(Side::Own) <= isUsefulThreshold();
}

}  // namespace vestrel
