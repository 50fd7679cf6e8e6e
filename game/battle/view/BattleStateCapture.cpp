#include "game/battle/view/BattleStateCapture.h"

#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/CardController.h"

namespace vestrel {

namespace {

void SideInto(BattleState::Side& side, const CardController& controller) {
  // The heroes, the turn counters and flags and every card list and slot live in the battle's state:
  // a state other than the battle's own takes a copy (a vector's copy writes over the records it
  // already holds in place).
  const BattleState::Side& live = controller.side();
  if (&side != &live) side = live;
  // The duel's generator is not a value; the state holds its position.
  side.syncedRandomState = controller.syncedRandomState();
}

}  // namespace

BattleState BattleStateCapture::Of(const CardController& player, const CardController& enemy,
                                   const BattleSequencer* sequencer) {
  BattleState state;
  Into(state, player, enemy, sequencer);
  return state;
}

void BattleStateCapture::Into(BattleState& state, const CardController& player, const CardController& enemy,
                              const BattleSequencer* sequencer) {
  SideInto(state.player, player);
  SideInto(state.enemy, enemy);
  state.totalTurnCounter = player.totalTurnCounter();
  state.queuedMain = sequencer != nullptr ? sequencer->mainCount() : 0;
  state.queuedFront = sequencer != nullptr ? sequencer->frontCount() : 0;
  state.queuedLate = sequencer != nullptr ? sequencer->lateCount() : 0;
}

}  // namespace vestrel
