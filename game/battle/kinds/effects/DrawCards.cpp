#include "game/battle/kinds/effects/DrawCards.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DrawCards::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _amounts); }

void DrawCards::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                               const CombatEffectFinished& finished) const {
  battle.Draw(AtSourceLevel(battle, amounts()), finished);
}

bool DrawCards::IsPossible(const EffectBattle& battle) const {
  if (effectAlwaysPossible()) return true;
  if (!battle.hasSide() || !battle.deckAvailable()) return false;
  // A spell leaves the hand as it is played, which frees its place.
  const int amount = AtSourceLevel(battle, amounts());
  return amount + battle.handCount(Side::Own) - (battle.sourceIsSpell() ? 1 : 0) <= battle.maxCardsInHand();
}

bool DrawCards::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
