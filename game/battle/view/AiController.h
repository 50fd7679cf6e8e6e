#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/battle/rules/AiMove.h"
#include "game/battle/rules/BattleAction.h"
#include "game/battle/rules/ComputerMoves.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/rules/BattleState.h"

namespace vestrel {

struct BattleRecord;
class BattleReplay;
class BattleSequencer;
class CardBattleData;
class CardController;
class TargetSelector;
class VestrelCard;

// The computer opponent: plays one side in every battle but a realtime duel. No plan and no
// look-ahead: whenever it may act it lists every move that is possible and useful now, makes the
// one it wants most, waits until the battle has resolved it and looks again; with nothing left it
// ends the turn. Moves are paced NEXT_ACTION_DELAY apart in game time. Target choices are the
// target choice's own computer rules (the side asks for automatic targets). The listing and the
// choice are rules on the battle's state (ComputerMoves); this keeps the pacing, the turn's start
// and stop, the battle's progress between turns and the recording, and hands every move to the
// battle as an action value (BattleActions), so its battles can be recorded and played again.
class AiController : public engine::Component {
public:
  static constexpr float NEXT_ACTION_DELAY = 0.75f;
  // The moves' priorities are the choice's (ComputerMoves).
  static constexpr float ENRAGE_PRIORITY_SKILL1_UNAVAILABLE = ComputerMoves::ENRAGE_PRIORITY_SKILL1_UNAVAILABLE;
  static constexpr float ENRAGE_PRIORITY_ADDITION = ComputerMoves::ENRAGE_PRIORITY_ADDITION;
  static constexpr float DRAW_CARD_PRIORITY = ComputerMoves::DRAW_CARD_PRIORITY;
  static constexpr float DESTROY_COUNTER_PRIORITY = ComputerMoves::DESTROY_COUNTER_PRIORITY;
  static constexpr float ULMECATL_FLIP_PRIORITY = ComputerMoves::ULMECATL_FLIP_PRIORITY;
  static constexpr int DESTROY_COUNTER_TURNS_SET_THOLD = ComputerMoves::DESTROY_COUNTER_TURNS_SET_THOLD;
  static constexpr float STALL_BREAK_PRIORITY = ComputerMoves::STALL_BREAK_PRIORITY;
  // Own turns in a row without a move after which the side counts as stalled.
  static constexpr int IDLE_TURNS_BEFORE_STALL = 3;
  // Own turns in a row in which neither hero's life changed after which the side counts as
  // deadlocked: its useful moves keep the board busy without leading anywhere.
  static constexpr int TURNS_WITHOUT_LIFE_CHANGE_BEFORE_DEADLOCK = 15;
  // Own turns in a row in which neither hero's life changed after which the side counts as stuck:
  // the deadlock's wider choice has not helped either.
  static constexpr int TURNS_WITHOUT_LIFE_CHANGE_BEFORE_STUCK = 25;
  // Own turns in a row in which neither hero's life fell below the lowest it had reached before
  // after which the side gives up: a board no move can change (fliers against agile melee
  // creatures on both sides, the cards that could hurt behind full hands) never ends otherwise.
  // Battles that end by themselves go far fewer turns without a new low (see docs/battle.md).
  static constexpr int TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP = 50;
  static constexpr float DEADLOCK_BREAK_PRIORITY = ComputerMoves::DEADLOCK_BREAK_PRIORITY;

  // Before the first frame. targetSelector is kept for the scene's wiring; moves never use it.
  void Setup(CardController* cardController, TargetSelector* targetSelector, BattleSequencer* battleSequencer);
  // The computer that plays battle's other side, and with playerToo the one that plays this side.
  static void BuildComputers(engine::Scene& scene, const BattleSceneBuilder::Battle& battle, bool playerToo);

  // Notes every choice and action of this computer, with the state hash after each action.
  void RecordInto(BattleRecord* record) { _record = record; }
  // Plays a record's choices and actions again instead of deciding; both sides share the replay.
  void ReplayFrom(BattleReplay* replay) { _replay = replay; }

  void TurnStarted();
  void DisableControl() { _controlEnabled = false; }
  // The action the move makes now, after its last check (the card is still the one chosen and
  // still playable); none when the computer drops the move.
  std::optional<BattleAction> Confirm(const AiMove& move);

  // Every move possible and useful now, in the order they are listed (skills, cards, draw,
  // counter, ruins flip). Listing the ruins flip marks it offered for this turn. With none of
  // these in a stalled battle, the moves that are possible but of no use (see stalled()).
  std::vector<AiMove> ListMoves();
  // The highest priority of ListMoves(); the first listed wins a tie; none for an empty list.
  std::optional<AiMove> ChooseNextMove();

  bool controlEnabled() const { return _controlEnabled; }
  bool ulmecatlFlipped() const { return _ulmecatlFlipped; }
  // The battle stood still for a whole round (this turn started on the same board, hands, piles
  // and heroes as this side's last one, the turn counters aside), or this side found no move in
  // its last three turns. Its useful moves will not change that, so it then makes a move that
  // is merely possible.
  bool stalled() const { return _stalled; }
  // Neither hero's life changed in this side's last TURNS_WITHOUT_LIFE_CHANGE_BEFORE_DEADLOCK
  // turns although moves were made: fliers facing melee creatures and dodgers facing ranged ones
  // with full hands can keep trading useful moves for ever. The side then plays out its hand and
  // skills as in a stall, ahead of its useful moves, until a hero is hit again.
  bool deadlocked() const { return _deadlocked; }
  // Deadlocked for TURNS_WITHOUT_LIFE_CHANGE_BEFORE_STUCK turns: while it may draw, the side then
  // also leaves out the attacks that can only miss (every creature they could hit takes nothing
  // from the attacker), so that its energy goes to the draw, which may bring a card that can hurt.
  bool stuck() const { return _stuck; }
  // TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP own turns without a hero's life falling below its
  // lowest in this battle (healing and hitting again is no progress): the side's only move is
  // then to surrender, for itself. Of two computers the one that gets there first on its own turn
  // gives up.
  bool givingUp() const { return _givingUp; }
  int turnsWithoutNewLow() const { return _turnsWithoutNewLow; }
  CardController* cardController() const { return _cardController; }

  // While this answers true the computer makes no move (a duel waiting for the other device).
  void SetHold(std::function<bool()> hold) { _hold = std::move(hold); }

  // Raised with the move's label as the move is made, and with "end turn" as the turn is ended.
  engine::Event<const std::string&> MoveMade;

protected:
  void Start() override;

private:
  engine::Routine IE_Turn();
  // The side may still act: control on, its turn on and the battle not over.
  bool MayAct() const;
  bool WasRefused(const void* key) const;
  void Refused(const void* key) { _refusedThisTurn.push_back(key); }
  // The choice of a move, or the recorded one in a replay.
  std::optional<AiMove> Decide();
  // Confirms the move and hands its action to the battle (or the recorded action in a replay).
  void Make(const AiMove& move);
  void EndTurn();
  void PickSummon(const std::vector<std::shared_ptr<CardBattleData>>& candidates);
  // Applies an action and notes it (draws: what the last check took of the shared source).
  bool Apply(const std::optional<BattleAction>& action, std::uint64_t draws);
  // The recorded action of the next entry, its draws passed over and its hash checked; false when
  // the replay has gone another way (then the computer decides again).
  bool ApplyRecorded(const char* what);
  bool Replaying() const;
  BattleActions& actions();
  // What the choice on the state needs of this turn: the side, the battle's progress as followed
  // here, the refusals, the side's latest draw and duel generator.
  ComputerMoves::Turn TurnValues() const;
  // The hash of the state a turn starts on, without the turn counters (what a round of play should
  // change), read off the live sides.
  std::uint64_t ProgressHash() const;
  // Both heroes' life, the measure of a battle moving towards its end.
  std::pair<int, int> HeroLives() const;

  CardController* _cardController = nullptr;
  std::function<bool()> _hold;
  TargetSelector* _targetSelector = nullptr;
  BattleSequencer* _battleSequencer = nullptr;
  bool _controlEnabled = false;
  bool _ulmecatlFlipped = false;
  bool _stalled = false;
  bool _deadlocked = false;
  bool _stuck = false;
  bool _givingUp = false;
  int _turnsWithoutLifeChange = 0;
  int _turnsWithoutNewLow = 0;
  // Each hero's lowest life in this battle, as seen at this side's turn starts.
  std::optional<std::pair<int, int>> _lowestLives;
  std::optional<std::pair<int, int>> _lastTurnLives;
  bool _movedThisTurn = false;
  bool _hadTurn = false;
  int _idleTurns = 0;
  // Hashed, not copied: it is taken at every turn start, and a copy of the whole state each turn cost
  // more than the rest of the turn start.
  std::optional<std::uint64_t> _lastTurnProgress;
  // Moves the side refused this turn (a card it could not play, a draw from empty piles): never
  // offered again this turn, so a refusal cannot hold the turn in a loop.
  std::vector<const void*> _refusedThisTurn;
  engine::RoutineHandle _turnRoutine;
  BattleRecord* _record = nullptr;
  BattleReplay* _replay = nullptr;
};

}  // namespace vestrel
