/*
 * Ends enrage on a creature through OnCreature, while possibility is judged from the source
 * instead.
 */
#include "game/battle/kinds/effects/RemoveEnrage.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int RemoveEnrage::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void RemoveEnrage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                  const CombatEffectFinished& finished) const {
  // OnCreature is given finished, so a Finish call here would be a second one.
  OnCreature(KIND, battle, target, finished, [&] { battle.RemoveEnraged(target); });
}

bool RemoveEnrage::IsPossible(const EffectBattle& battle) const {
  // The record is checked first, so sourceEnraged is not asked without one.
  return battle.hasSourceRecord() && battle.sourceEnraged();
}

bool RemoveEnrage::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
