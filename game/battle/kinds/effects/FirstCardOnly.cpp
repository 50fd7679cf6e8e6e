#include "game/battle/kinds/effects/FirstCardOnly.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int FirstCardOnly::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void FirstCardOnly::ActivateEffect(EffectBattle& /*battle*/, EffectTarget /*target*/, EffectPart /*part*/,
                                   const CombatEffectFinished& finished) const {
  // Nothing of its own: the kind limits its skill through IsPossible.
  Finish(finished);
}

bool FirstCardOnly::IsPossible(const EffectBattle& battle) const {
  return battle.hasSide() && battle.cardsPlayedThisTurn() == 0;
}

bool FirstCardOnly::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
