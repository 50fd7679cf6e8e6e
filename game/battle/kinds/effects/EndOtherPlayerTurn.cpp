/*
 * Asks the battle to end the enemy's turn and finishes right after the request, without waiting
 * for the turn to be over.
 */
#include "game/battle/kinds/effects/EndOtherPlayerTurn.h"

#include "game/battle/kinds/effects/EffectSupport.h"

namespace vestrel {

using namespace effects;

int EndOtherPlayerTurn::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

void EndOtherPlayerTurn::ActivateEffect(EffectBattle& battle, EffectTarget /*target*/, EffectPart /*part*/,
                                        const CombatEffectFinished& finished) const {
  // The other side's existence is checked before its turn is queried. Outside an active enemy
  // turn, no request is made.
  if (battle.hasOtherSide() && battle.otherSideTurnActive()) {
    battle.RequestEndOfTurn(Side::Enemy, waitForRemainingActions());
  }
  Finish(finished);
}

bool EndOtherPlayerTurn::IsPossible(const EffectBattle& /*battle*/) const { return true; }

bool EndOtherPlayerTurn::IsUseful(const EffectBattle& /*battle*/) const { return true; }

}  // namespace vestrel
