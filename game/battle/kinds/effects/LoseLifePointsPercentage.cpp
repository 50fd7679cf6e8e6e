/*
 * Takes a share of the target's maximum life, set by the source's level, and judges its worth by
 * whether the hero would survive the same share.
 */
#include "game/battle/kinds/effects/LoseLifePointsPercentage.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int LoseLifePointsPercentage::GetMainEffectAmount(const Source* source) const {
  return GetEffectAmount(source, _percentages);
}

void LoseLifePointsPercentage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                              const CombatEffectFinished& finished) const {
  // Without a target nothing would call back, so finished runs here.
  if (!target) {
    Finish(finished);
    return;
  }
  // The target calls back itself, when its loss has landed.
  battle.LoseHealthPercentage(target, AtSourceLevel(battle, percentages()), finished);
}

bool LoseLifePointsPercentage::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool LoseLifePointsPercentage::IsUseful(const EffectBattle& battle) const {
  if (!battle.hasHero()) return false;
  // The comparison is strict: 20 percent of 50 is 10, so a hero with 11 life passes and one with
  // 10, who would drop to 0, does not.
  return PercentOf(battle.maxLife(), AtSourceLevel(battle, percentages())) < battle.currentLife();
}

}  // namespace vestrel
