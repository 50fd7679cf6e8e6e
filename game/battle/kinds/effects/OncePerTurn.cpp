/*
 * Works as a usage gate: activation marks the source card as used on the battle, and IsPossible
 * refuses while that mark is set.
 */
#include "game/battle/kinds/effects/OncePerTurn.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int OncePerTurn::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void OncePerTurn::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                 const CombatEffectFinished& finished) const {
  if (battle.hasSide() && battle.sourceCard() != nullptr) battle.SetOncePerTurnCardUsed(battle.sourceCard());
  Finish(finished);
}

bool OncePerTurn::IsPossible(const EffectBattle& battle) const {
  // With no side or no source card there is no mark to look up, so the use is allowed.
  return !battle.hasSide() || battle.sourceCard() == nullptr || !battle.oncePerTurnCardUsed(battle.sourceCard());
}

bool OncePerTurn::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
