#pragma once

#include "game/battle/rules/BattleState.h"

namespace vestrel {

class BattleSequencer;
class CardController;

// Reads the state of a running battle off its scene components: both sides' controllers with their
// portraits, boards, hands and piles, and the sequencer's queues. The state itself knows nothing of
// them; this is the one place that walks them.
class BattleStateCapture {
public:
  // The state of both sides (and of their sequencer, when given).
  static BattleState Of(const CardController& player, const CardController& enemy, const BattleSequencer* sequencer);
  // The same, written over a state captured before (its strings and lists are reused).
  static void Into(BattleState& state, const CardController& player, const CardController& enemy,
                   const BattleSequencer* sequencer);
};

}  // namespace vestrel
