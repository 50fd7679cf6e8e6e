/*
 * Raises a creature's attack by a bonus that depends on the source's level, not the target's.
 */
#include "game/battle/kinds/effects/Enrage.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Enrage::GetMainEffectAmount(const Source* source) const { return GetEffectAmount(source, ATTACK_BONUS); }

void Enrage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart part,
                            const CombatEffectFinished& finished) const {
  OnCreature(KIND, battle, target, finished, [&] {
    // The battle's facts are packed as a Source so that the applied bonus comes from the same
    // method that reports it. At level 3 it is the third entry, 4.
    const Source facts{battle.sourceLevel(), battle.sourceAttack()};
    battle.SetEnraged(target, GetMainEffectAmount(&facts), part);
  });
}

// Only a recorded source that is already enraged blocks the effect.
bool Enrage::IsPossible(const EffectBattle& battle) const {
  return !battle.hasSourceRecord() || !battle.sourceEnraged();
}

bool Enrage::IsUseful(const EffectBattle& battle) const {
  return battle.attackIsUseful() && battle.energy() >= isUsefulEnergyThreshold();
}

}  // namespace vestrel
