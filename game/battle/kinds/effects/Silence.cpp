/*
 * Silences one creature through OnCreature, which also receives the completion callback.
 */
#include "game/battle/kinds/effects/Silence.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Silence::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void Silence::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                             const CombatEffectFinished& finished) const {
  // Passes isSpell along so the battle can tell a spell's silence from another.
  OnCreature(KIND, battle, target, finished, [&] { battle.Silence(target, isSpell()); });
}

bool Silence::IsPossible(const EffectBattle& battle) const {
  // The flag skips the board check; otherwise one unsilenced creature on either side is enough.
  if (isAlwaysPossible()) return true;
  return battle.hasCreatureNotSilenced(Side::Enemy) || battle.hasCreatureNotSilenced(Side::Own);
}

bool Silence::IsUseful(const EffectBattle& battle) const {
  return battle.enemyHasCreatureWhereSilencingIsUseful() && battle.energy() >= isUsefulEnergyThreshold();
}

}  // namespace vestrel
