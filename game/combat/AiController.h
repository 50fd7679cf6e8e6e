#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/combat/AiMove.h"

namespace vestrel {

class BattleSequencer;
class CardController;
class TargetSelector;
class VestrelCard;

// The computer opponent: plays one side in every battle but a realtime duel. No plan and no
// look-ahead: whenever it may act it lists every move that is possible and useful now, makes the
// one it wants most, waits until the battle has resolved it and looks again; with nothing left it
// ends the turn. Moves are paced NEXT_ACTION_DELAY apart in game time. Target choices are the
// target choice's own computer rules (the side asks for automatic targets).
class AiController : public engine::Component {
public:
  static constexpr float NEXT_ACTION_DELAY = 0.75f;
  static constexpr float ENRAGE_PRIORITY_SKILL1_UNAVAILABLE = -5000.0f;
  static constexpr float ENRAGE_PRIORITY_ADDITION = 2.0f;
  static constexpr float DRAW_CARD_PRIORITY = -1000.0f;
  static constexpr float DESTROY_COUNTER_PRIORITY = -1100.0f;
  static constexpr float ULMECATL_FLIP_PRIORITY = -999999.0f;
  static constexpr int DESTROY_COUNTER_TURNS_SET_THOLD = 2;

  // Before the first frame. targetSelector is kept for the scene's wiring; moves never use it.
  void Setup(CardController* cardController, TargetSelector* targetSelector, BattleSequencer* battleSequencer);

  void TurnStarted();
  void DisableControl() { _controlEnabled = false; }
  // Marks the creature's skill as used (pending on the card) and activates it with its cost.
  void ActivateCreatureSkill(VestrelCard& vestrelCard, bool firstSkill);

  // Every move possible and useful now, in the order they are listed (skills, cards, draw,
  // counter, ruins flip). Listing the ruins flip marks it offered for this turn.
  std::vector<AiMove> ListMoves();
  // The highest priority of ListMoves(); the first listed wins a tie; none for an empty list.
  std::optional<AiMove> ChooseNextMove();

  bool controlEnabled() const { return _controlEnabled; }
  bool ulmecatlFlipped() const { return _ulmecatlFlipped; }
  CardController* cardController() const { return _cardController; }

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

  CardController* _cardController = nullptr;
  TargetSelector* _targetSelector = nullptr;
  BattleSequencer* _battleSequencer = nullptr;
  bool _controlEnabled = false;
  bool _ulmecatlFlipped = false;
  // Moves the side refused this turn (a card it could not play, a draw from empty piles): never
  // offered again this turn, so a refusal cannot hold the turn in a loop.
  std::vector<const void*> _refusedThisTurn;
  engine::RoutineHandle _turnRoutine;
};

}  // namespace vestrel
