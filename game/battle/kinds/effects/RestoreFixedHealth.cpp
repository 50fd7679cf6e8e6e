/*
 * Heals the target by a level-based amount, while usefulness looks at the source's health, not the
 * target's.
 */
#include "game/battle/kinds/effects/RestoreFixedHealth.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

void RestoreFixedHealth::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                        const CombatEffectFinished& finished) const {
  if (target) battle.RestoreHealth(target, AtSourceLevel(battle, amounts()), false);
  Finish(finished);
}

bool RestoreFixedHealth::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool RestoreFixedHealth::IsUseful(const EffectBattle& battle) const {
  // The limit is inclusive: with a threshold of 50, a source at exactly 50 percent still counts.
  return battle.sourceHealthPercentage() <= isUsefulThreshold();
}

}  // namespace vestrel
