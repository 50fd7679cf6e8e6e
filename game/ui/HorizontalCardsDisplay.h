#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "game/cards/CardData.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace vestrel {

class CardSO;
class HorizontalDragController;
class SimpleCardDisplay;
class VestrelCard;

// A scrolling row of card views (a deck, an opponent's cards). A tap selects a card: a gap opens
// after it, its buttons (view, add, remove) show over it and it is highlighted; a second tap on it
// closes the gap. Taps and removals are ignored while the gap moves.
class HorizontalCardsDisplay : public engine::Component {
public:
  struct Parts {
    HorizontalDragController* dragController = nullptr;
    engine::GameObject* cardsParent = nullptr;  // the cards up to the selected one
    engine::GameObject* cardsMover = nullptr;   // the cards after it, moved to open the gap
    engine::GameObject* buttons = nullptr;
    engine::Button* addButton = nullptr;
    std::vector<VestrelCard*> vestrelCards;  // at least 20
    SimpleCardDisplay* simpleCardDisplay = nullptr;
  };
  void Setup(const Parts& parts);
  // Opens the card editor on a card, for rows without an enlarged display (the deck editor).
  std::function<void(VestrelCard&)> openCardEditor;

  void SetUI(const std::vector<CardData>& cards);
  void ResetDragController();
  void SetCardPositions(VestrelCard* clickedCard);
  void AddSelectedCard();
  void AddCard(const CardSO& cardSO);
  void RemoveSelectedCard();
  void ViewSelectedCard();
  void SetAddButtonInteractable();
  void ResetCardPositions();
  void SetCardParents();
  void DeactivateButtons();
  void RefreshCardData(const CardSO& cardSO);

  const std::vector<const CardSO*>& cardsShown() const { return _cardsShown; }
  VestrelCard* selectedCard() const { return _selectedCard.get(); }
  bool animationBusy() const { return _animationBusy; }
  float moverX() const;

  engine::AnimationCurve _movementCurve;
  float _moveDistance = 300.0f;
  float _moveTime = 0.3f;
  float _distanceBetweenCards = 100.0f;

  // One listener: after every add or remove.
  engine::Callback<> CardsModified;

private:
  engine::Routine IE_MoveCards();
  engine::Routine IE_CloseGapAfterRemoval();
  void SetMoverX(float x);
  float Curve(float t) const;

  engine::Ref<HorizontalDragController> _horizontalDragController;
  engine::Ref<engine::GameObject> _cardsParent;
  engine::Ref<engine::GameObject> _cardsMover;
  engine::Ref<engine::GameObject> _buttons;
  engine::Ref<engine::Button> _addButton;
  std::vector<engine::Ref<VestrelCard>> _vestrelCards;
  engine::Ref<SimpleCardDisplay> _simpleCardDisplay;
  std::vector<const CardSO*> _cardsShown;
  engine::Ref<VestrelCard> _selectedCard;
  bool _animationBusy = false;
  bool _cardZeroPositionTaken = false;
  engine::Vector3 _cardZeroPosition{};
};

}  // namespace vestrel
