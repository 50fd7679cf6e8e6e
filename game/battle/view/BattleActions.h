#pragma once

#include "engine/events/Event.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/battle/rules/BattleAction.h"

namespace vestrel {

class BattleResultManager;
class CardController;

// The one path by which an action changes a battle: the player's controls, the computer opponent,
// a replay and (later) a duel peer all hand their actions here, and the side's own operations and
// the sequencer take them from there. Every random draw a rule makes on the way comes from the
// battle's sources inside those operations.
class BattleActions {
public:
  // judge may be none: then surrender and the time limit are refused.
  BattleActions(CardController* player, CardController* enemy, BattleResultManager* judge = nullptr)
      : _player(player), _enemy(enemy), _judge(judge) {}

  // True when the side took the action; false (reason set where the side gives one) when it was
  // refused, and then nothing changed.
  bool Apply(const BattleAction& action, ActionNotPossibleReason* reason = nullptr);

  CardController* side(bool player) const { return player ? _player : _enemy; }
  // The result manager that takes surrender and the time limit.
  void SetJudge(BattleResultManager* judge) { _judge = judge; }

  // Raised before every action is tried; an action that another one sets off while it runs (a
  // target the computer picks inside a skill) comes between its Applying and its Applied.
  engine::Event<const BattleAction&> Applying;
  // Raised after every action with whether it was taken: recorders and duel links listen.
  engine::Event<const BattleAction&, bool> Applied;

private:
  bool Take(const BattleAction& action, ActionNotPossibleReason& reason);

  CardController* _player = nullptr;
  CardController* _enemy = nullptr;
  BattleResultManager* _judge = nullptr;
};

}  // namespace vestrel
