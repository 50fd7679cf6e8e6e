#include "game/battle/kinds/effects/RestoreHealthPercentage.h"

#include "game/battle/kinds/effects/EffectSupport.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

using namespace effects;

int RestoreHealthPercentage::GetMainEffectAmount(const Source* /*source*/) const { return percentage(); }

void RestoreHealthPercentage::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                             const CombatEffectFinished& finished) const {
  if (target) {
    const int product = battle.maxHealth(target) * percentage();
    battle.RestoreHealth(target, Rounding::RoundProduct(static_cast<float>(product), 0.01f), true);
  }
  Finish(finished);
}

bool RestoreHealthPercentage::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool RestoreHealthPercentage::IsUseful(const EffectBattle& battle) const {
  return battle.sourceHealthPercentage() + percentage() <= 100;
}

}  // namespace vestrel
