/*
 * Makes the other side discard the copies of the card behind the target.
 */
#include "game/battle/kinds/effects/DiscardCardsFinalBanishment.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DiscardCardsFinalBanishment::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void DiscardCardsFinalBanishment::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                                 const CombatEffectFinished& finished) const {
  // isCard is asked before cardOf, so cardOf only sees card targets. A battle without another side
  // takes this exit too. Finished has to run here, because the call that would receive it is
  // skipped.
  if (!battle.isCard(target) || battle.cardOf(target) == nullptr || !battle.hasOtherSide()) {
    SkipWrongTarget(KIND, "card");
    Finish(finished);
    return;
  }
  battle.DiscardCopiesFromOtherSide(battle.cardOf(target), finished);
}

bool DiscardCardsFinalBanishment::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool DiscardCardsFinalBanishment::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
