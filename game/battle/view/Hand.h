#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/rules/BoardGeometry.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/battle/rules/CardRecord.h"
#include "game/battle/view/PreviewMode.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardAnimator;
class CardBattleData;
class CardController;
class CardSO;
class CardStack;
class DraggableCard;
class RandomSource;
class VestrelCard;

// A side's hand: its list of records in the battle's state, in hand order, shown on a fixed row of
// slots laid out as a fan; the hand owns no record. The player's hand shows faces, the opponent's
// the backs upside down.
class Hand : public engine::Component {
public:
  // A hand built in code with the given number of slots (at least the hand limit).
  static Hand* Create(engine::GameObject& parent, const std::string& name, int slots, CardAnimator* cardAnimator);

  void Setup(std::vector<DraggableCard*> draggableCards, CardAnimator* cardAnimator);
  void SetCardController(CardController* cardController);
  CardController* cardController() const { return _cardController; }
  bool isPlayerHand() const { return _isPlayerHand; }
  void SetIsPlayerHand(bool isPlayerHand) { _isPlayerHand = isPlayerHand; }
  // Every slot's view gets the card back and is bound to this hand.
  void Initialize(const std::string& backsideSprite);

  // The list of the battle's state this hand shows (its side's hand); a hand bound to none is
  // empty and refuses changes (logged).
  void Bind(std::vector<CardRecord>& list);
  const std::vector<CardRecord>& cards() const { return *_cards; }
  // The hand becomes these records, in this order.
  void SetCards(std::vector<std::shared_ptr<CardBattleData>> cards);
  const std::vector<DraggableCard*>& draggableCards() const { return _draggableCards; }
  int cardCount() const { return static_cast<int>(cards().size()); }
  bool hasFreeSpace() const;
  bool IsFull() const;
  bool anyDragCRBusy() const { return _dragCRsBusy > 0; }
  void IncreaseDragCRsBusyCounter() { ++_dragCRsBusy; }
  void DecreaseDragCRsBusyCounter();

  // Draws the deck's top card into the hand; the side's draw routine runs it once per card. An
  // empty deck draws nothing (logged). take, when given, is the rule that moves the record from the
  // deck's list to the hand's as the card sets off (the hand and the pile then only show it).
  engine::Routine AddCardFromDeck(CardStack& deck, const std::function<void()>* take = nullptr);
  // The rules took the record out of the hand's list: its place empties and the hand closes up.
  void CardLeft(const CardBattleData* cardBattleData);
  // Takes the record out of the hand; one not in the hand changes nothing (logged).
  void RemoveCard(const CardBattleData* cardBattleData);
  // The slot view that shows the record; none when no slot does.
  VestrelCard* GetVestrelCard(const CardBattleData* cardBattleData) const;
  // The first slot view, in slot order, showing a card of that definition; none when there is none.
  VestrelCard* GetVestrelCard(const CardSO* cardSO) const;
  int GetCardBattleDataIndex(const CardBattleData* cardBattleData) const;
  // The view of the record at a drawn index; none for an empty hand.
  VestrelCard* GetRandomVestrelCard(RandomSource& random) const;

  // Snaps the fan: slot i shows record i at its place, the other slots are emptied.
  void Reorganize();
  // Moves the shown cards to the fan of the new hand size.
  void AnimateHandPositions();
  engine::Vector3 GetDestinationPosition(int cardCount, int index) const;
  engine::Vector3 GetDestinationRotation(int cardCount, int index) const;
  float GetXDifference(int cardCount) const;
  float GetHeightDifference(int cardCount) const;
  float GetZRotationDifference(int cardCount) const;
  void ShowCardPreview(VestrelCard& card);
  void SetDraggableCardsStartPositions();
  void DisableForTutorial(const CardSO* notDisabled);
  void EnableAllForTutorial();

  // One listener: the side's card preview.
  engine::Callback<VestrelCard&, PreviewMode> CardClicked;
  // The records changed (a card drawn, played, discarded): a hand view redraws.
  engine::Event<> CardsChanged;

  float minXDifference = BoardGeometry::HAND_X_AT_FULL;
  float maxXDifference = BoardGeometry::HAND_X_AT_THREE;
  float minHeightDifference = BoardGeometry::HAND_DROP_AT_FULL;
  float maxHeightDifference = BoardGeometry::HAND_DROP_AT_THREE;
  float minZRotationDifference = BoardGeometry::HAND_TILT_AT_FULL;
  float maxZRotationDifference = BoardGeometry::HAND_TILT_AT_THREE;

private:
  float Interpolate(int cardCount, float atThree, float atFull) const;
  void ShowSlot(int index);
  std::vector<CardRecord>* List(const char* change);

  std::vector<DraggableCard*> _draggableCards;
  CardAnimator* _cardAnimator = nullptr;
  CardController* _cardController = nullptr;
  bool _isPlayerHand = true;
  int _oldCardAmount = 0;
  int _newCardAmount = 0;
  int _dragCRsBusy = 0;
  // Stays empty: what an unbound hand shows.
  std::vector<CardRecord> _unbound;
  std::vector<CardRecord>* _cards = &_unbound;
};

}  // namespace vestrel
