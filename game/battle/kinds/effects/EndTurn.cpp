/*
 * Requests the end of the acting side's turn and finishes at once; without a side, finishing is
 * all that happens.
 */
#include "game/battle/kinds/effects/EndTurn.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int EndTurn::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void EndTurn::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                             const CombatEffectFinished& finished) const {
  if (battle.hasSide()) battle.RequestEndOfTurn(Side::Own, waitForRemainingActions());
  Finish(finished);
}

bool EndTurn::IsPossible(const EffectBattle& /*battle*/) const { return true; }

// Useful only once the energy is spent: a single point left is enough to fail.
bool EndTurn::IsUseful(const EffectBattle& battle) const { return battle.energy() == 0; }

}  // namespace vestrel
