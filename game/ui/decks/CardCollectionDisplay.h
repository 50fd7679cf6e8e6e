#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/routines/Routine.h"
#include "game/cards/CardData.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class CardSO;
class DragController;
class FilterAndSortDisplay;
class TextHeaders;
class TextLocalizerUI;
class VestrelCardFace;

// The collection panel of the deck tab: every playable card of one kind (creatures, spells,
// counters) in a scrolling grid, owned cards in colour and locked ones in grey, filtered and sorted
// by the filter popup, each marked with the copies the edited deck holds. A tap selects a card and
// shows its view and add buttons; the panel slides down to uncover the deck's function bar.
class CardCollectionDisplay : public engine::Component {
public:
  static constexpr int BASE_CARD_AMOUNT = 9;
  static constexpr float DRAG_CONTROLLER_OFFSET = 100.0f;

  struct Parts {
    TextHeaders* textHeaders = nullptr;
    TextLocalizerUI* cardTypeName = nullptr;
    engine::Text* amountCollectedText = nullptr;
    DragController* dragController = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::GameObject* hideButton = nullptr;
    engine::GameObject* showButton = nullptr;
    engine::Button* addButton = nullptr;
    std::vector<VestrelCardFace*> vestrelCards;  // the grid in order, at least the largest kind's count
    engine::GameObject* deckFunctions = nullptr;
    FilterAndSortDisplay* filterAndSortDisplay = nullptr;
  };
  // Sets the panel up at once: filters reset, creatures shown, the function bar hidden.
  void Setup(const Parts& parts);

  // The card editor for an owned card, the enlarged card for a locked one (the scene's screens).
  std::function<void(const std::string& cardName)> openCardEditor;
  std::function<void(VestrelCardFace& card)> openSimpleCardDisplay;

  void HeaderClicked(int headerClicked);
  void ShowCreatureCards(bool isNewTab);
  void ShowSpellCards(bool isNewTab);
  void ShowCounterCards(bool isNewTab);
  void SetCards(const std::vector<const CardSO*>& cardSOs, bool isNewTab);
  void SetAmountsSelected(const std::vector<CardData>& deckCards);
  void SetAddButtonInteractable();
  void CardClicked(VestrelCardFace& vestrelCard);
  void SetNoCardSelected();
  void ViewSelectedCard();
  void AddSelectedCard();
  void UpgradeClicked(VestrelCardFace& vestrelCard);
  void UpdateCards();
  void Hide();
  void Show();
  void SetDragcontrollerMaxYPos(const std::vector<CardData>& cards);

  bool initialized() const { return _initialized; }
  bool animationBusy() const { return _animationBusy; }
  int currentTabNr() const { return _currentTabNr; }
  VestrelCardFace* selectedCard() const { return _selectedCard.get(); }
  const std::vector<CardData>& cardsShown() const { return _cardsShown; }
  DragController* dragController() const { return _dragController.get(); }
  float maxLocYposOffset() const { return _maxLocYposOffset; }

  float _moveDistance = 500.0f;
  float _moveTime = 0.3f;

  // One listener: the deck editor's card row takes the card.
  engine::Callback<const CardSO&> CardAdded;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Routine IE_Move(bool down);
  void StartMove(bool down);
  int DeckCount() const;

  engine::Ref<TextHeaders> _textHeaders;
  engine::Ref<TextLocalizerUI> _cardTypeName;
  engine::Ref<engine::Text> _amountCollectedText;
  engine::Ref<DragController> _dragController;
  engine::Ref<engine::GameObject> _buttons;
  engine::Ref<engine::GameObject> _hideButton;
  engine::Ref<engine::GameObject> _showButton;
  engine::Ref<engine::Button> _addButton;
  std::vector<engine::Ref<VestrelCardFace>> _vestrelCards;
  engine::Ref<engine::GameObject> _deckFunctions;
  engine::Ref<FilterAndSortDisplay> _filterAndSortDisplay;

  engine::Ref<VestrelCardFace> _selectedCard;
  std::optional<std::vector<CardData>> _lastDeckCards;
  std::vector<CardData> _cardsShown;
  int _currentTabNr = -1;
  float _maxLocYposOffset = DRAG_CONTROLLER_OFFSET;
  bool _animationBusy = false;
  bool _isDisabledOnce = false;
  bool _initialized = false;
};

}  // namespace vestrel
