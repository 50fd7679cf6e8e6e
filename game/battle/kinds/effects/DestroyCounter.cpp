/*
 * Sends a counter card to the graveyard, or skips a target that is no card or a battle without a
 * side.
 */
#include "game/battle/kinds/effects/DestroyCounter.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int DestroyCounter::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void DestroyCounter::ActivateEffect(EffectBattle& battle, EffectTarget target, EffectPart /*part*/,
                                    const CombatEffectFinished& finished) const {
  if (!battle.isCard(target) || !battle.hasSide()) {
    SkipWrongTarget(KIND, "card");
    Finish(finished);
    return;
  }
  // The callback goes along with the move, so Finish is not called here as it is on the skipped
  // path.
  battle.SendToGraveyard(target, finished);
}

bool DestroyCounter::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool DestroyCounter::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
