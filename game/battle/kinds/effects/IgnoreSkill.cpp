/*
 * Has the battle drop a creature's pending skills; OnCreature filters the target and runs finished
 * straight afterwards.
 */
#include "game/battle/kinds/effects/IgnoreSkill.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int IgnoreSkill::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void IgnoreSkill::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                 const CombatEffectFinished& finished) const {
  OnCreature(KIND, battle, target, finished, [&] { battle.IgnoreSkill(target); });
}

// Passes whether or not a skill is pending, as no target is known at this point.
bool IgnoreSkill::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool IgnoreSkill::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
