/*
 * Gives a creature a free skill through OnCreature, which also runs finished when the target is a
 * hero or missing.
 */
#include "game/battle/kinds/effects/FreeSkillCost.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int FreeSkillCost::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void FreeSkillCost::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                   const CombatEffectFinished& finished) const {
  // Capturing by reference holds because OnCreature calls the lambda before it returns; it must
  // not be stored.
  OnCreature(KIND, battle, target, finished, [&] { battle.GrantFreeSkillCost(target); });
}

bool FreeSkillCost::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool FreeSkillCost::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
