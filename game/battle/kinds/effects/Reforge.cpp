#include "game/battle/kinds/effects/Reforge.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int Reforge::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void Reforge::ActivateEffect(EffectBattle& /*battle*/, EffectTarget /*target*/, EffectPart /*part*/,
                             const CombatEffectFinished& finished) const {
  // The new card comes from the skill's animation; the effect itself changes nothing.
  Finish(finished);
}

bool Reforge::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool Reforge::IsUseful(const EffectBattle& battle) const {
  return battle.handHoldsCounter() || battle.handCount(Side::Own) <= maxHandCardsToBeUseful();
}

}  // namespace vestrel
