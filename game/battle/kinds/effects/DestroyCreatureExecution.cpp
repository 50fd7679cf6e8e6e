#include "game/battle/kinds/effects/DestroyCreatureExecution.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DestroyCreatureExecution::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _healthThreshold);
}

void DestroyCreatureExecution::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                              const CombatEffectFinished& finished) const {
  if (target) {
    int amount = battle.currentHealth(target);
    // Creatures outside the playable cards (the ruins' guardian) take a fixed blow instead.
    if (battle.isCard(target) && !battle.isPlayableCard(target)) amount = MAX_ULMECATL_DAMAGE;
    battle.Damage(target, amount, EffectBattle::DamageKind::True);
  }
  Finish(finished);
}

}  // namespace vestrel
