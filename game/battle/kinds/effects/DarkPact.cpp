/*
 * Sets the side's cost percentage from the source's level and finishes in the same call, even when
 * there is no side to set it on.
 */
#include "game/battle/kinds/effects/DarkPact.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DarkPact::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, _amounts); }

void DarkPact::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                              const CombatEffectFinished& finished) const {
  if (battle.hasSide()) battle.SetDarkPactCostPercentage(AtSourceLevel(battle, amounts()));
  Finish(finished);
}

bool DarkPact::IsPossible(const EffectBattle& battle) const {
  // A percentage other than 0 means a pact is already in force, and ActivateEffect itself would
  // overwrite it.
  return battle.hasSide() && battle.darkPactCostPercentage() == 0;
}

bool DarkPact::IsUseful(const EffectBattle& battle) const { return !battle.holdsCreatures(Side::Own); }

}  // namespace vestrel
