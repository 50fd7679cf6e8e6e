/*
 * Makes a creature use the library's defend skill for free; finished runs right after the request
 * and is not handed to the skill.
 */
#include "game/battle/kinds/effects/InvokeDefend.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int InvokeDefend::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void InvokeDefend::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                  const CombatEffectFinished& finished) const {
  OnCreature(KIND, battle, target, finished, [&] {
    // IsPossible only shows that some own creature is not defending, so the actual target is
    // checked again here.
    if (!battle.isDefending(target)) battle.InvokeFree(target, EffectBattle::LibrarySkill::Defend);
  });
}

bool InvokeDefend::IsPossible(const EffectBattle& battle) const { return battle.hasCreatureNotDefending(Side::Own); }

bool InvokeDefend::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
