/*
 * Makes a creature use the library's enrage skill for free; finished runs right after the request
 * and is not handed to the skill.
 */
#include "game/battle/kinds/effects/InvokeEnrage.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int InvokeEnrage::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void InvokeEnrage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                  const CombatEffectFinished& finished) const {
  OnCreature(KIND, battle, target, finished, [&] { battle.InvokeFree(target, EffectBattle::LibrarySkill::Enrage); });
}

// One creature not yet enraged on either side is enough, so the effect stays possible when only
// the enemy has one.
bool InvokeEnrage::IsPossible(const EffectBattle& battle) const {
  return battle.hasCreatureNotEnraged(Side::Own) || battle.hasCreatureNotEnraged(Side::Enemy);
}

bool InvokeEnrage::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
