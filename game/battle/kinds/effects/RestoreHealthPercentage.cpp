/*
 * Scales the heal to the target's maximum health, so one percentage heals larger creatures by
 * more.
 */
#include "game/battle/kinds/effects/RestoreHealthPercentage.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int RestoreHealthPercentage::GetMainEffectAmount(const Source* /*source*/) const { return percentage(); }

void RestoreHealthPercentage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                             const CombatEffectFinished& finished) const {
  // Uses maximum, not current, health: 25 percent of 40 is 10.
  if (target) battle.RestoreHealth(target, PercentOf(battle.maxHealth(target), percentage()), true);
  Finish(finished);
}

bool RestoreHealthPercentage::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool RestoreHealthPercentage::IsUseful(const EffectBattle& battle) const {
  // Measured on the source: at 25 percent, health of 75 passes and 76 fails.
  return battle.sourceHealthPercentage() + percentage() <= 100;
}

}  // namespace vestrel
