#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace vestrel {

class CardBacksideSelectionDisplay;
class CardCollectionDisplay;
class CardSO;
class DeckSelectionDisplay;
class ExpandedDeckDisplay;
class FilterAndSortDisplay;
class HeroSelectButton;
class HorizontalCardsDisplay;
class TextHeaders;

// The deck tab: one of the player's nine decks as a row of cards above the collection. The player
// adds cards from the collection, removes them from the row, clears (with undo), copies, pastes and
// randomises a deck, renames it and picks its card back and hero. Every change is stored at once in
// the profile, which keeps only decks that keep the deck rules; a full deck also asks for a save.
class DeckDisplay : public engine::Component {
public:
  static constexpr int TRIPLE_DOT_TAB_INDEX = 2;

  struct Parts {
    HorizontalCardsDisplay* horizontalCardsDisplay = nullptr;
    TextHeaders* textHeaders = nullptr;  // deck 1, deck 2, the deck list
    engine::Text* amountInDeckText = nullptr;
    engine::Text* powerText = nullptr;
    engine::InputField* deckNameInputField = nullptr;
    engine::Button* randomizeButton = nullptr;
    engine::Button* deleteButton = nullptr;
    engine::Button* undoButton = nullptr;
    engine::Button* copyButton = nullptr;
    engine::Button* pasteButton = nullptr;
    engine::Button* expandButton = nullptr;
    engine::Image* backsideSelectImage = nullptr;  // the card back button's picture
    HeroSelectButton* heroSelectButton = nullptr;  // the deck's hero; its plate says whether it is the deck's own
    CardCollectionDisplay* cardCollectionDisplay = nullptr;
    CardBacksideSelectionDisplay* cardBacksideSelectionDisplay = nullptr;
    ExpandedDeckDisplay* expandedDeckDisplay = nullptr;
    DeckSelectionDisplay* deckSelectionDisplay = nullptr;
    FilterAndSortDisplay* filterAndSortDisplay = nullptr;
  };
  void Setup(const Parts& parts);

  void ShowDeck(int headerClicked);
  void NewDeckSelected(int deckNr);
  void DeckSelectionDisplayClosed();
  void SetUI();
  void SetHeroSelectButtonUI();
  void SetBacksideSelectButtonUI();
  void UpdateDeck();
  void UpdateDeckAndSetUI(const std::vector<const CardSO*>* cards);
  void RemoveAll();
  void Undo();
  void Randomize();
  void Copy();
  void Paste();
  void SetFunctionButtonsUI(int deckSize);
  void EditName();
  void ValidateNewDeckName(const std::string& newName);
  void ShowExpandedDeckDisplay();
  void ShowBacksideSelectionDisplay();
  void ShowHeroInDeckSelectionDisplay();
  void ShowFilterAndSortDisplay();

  int currentDeckNr() const { return _currentDeckNr; }
  int cardsRemovedDeckNr() const { return _cardsRemovedDeckNr; }
  const std::vector<const CardSO*>& copiedCardSOs() const { return _copiedCardSOs; }
  bool hasUndoList() const { return _removedCardSOs.has_value(); }
  CardCollectionDisplay* cardCollectionDisplay() const { return _cardCollectionDisplay.get(); }
  FilterAndSortDisplay* filterAndSortDisplay() const { return _filterAndSortDisplay.get(); }
  HorizontalCardsDisplay* horizontalCardsDisplay() const { return _horizontalCardsDisplay.get(); }
  HeroSelectButton* heroSelectButton() const { return _heroSelectButton.get(); }

  // One listener: the hero popup, given the deck being edited. When it changes the deck's hero it
  // calls SetHeroSelectButtonUI (its HeroInDeckUpdated).
  engine::Callback<int> HeroInDeckSelectionRequested;

protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

private:
  void MoveHeaderTo(int deckNr);

  engine::Ref<HorizontalCardsDisplay> _horizontalCardsDisplay;
  engine::Ref<TextHeaders> _textHeaders;
  engine::Ref<engine::Text> _amountInDeckText;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::InputField> _deckNameInputField;
  engine::Ref<engine::Button> _randomizeButton, _deleteButton, _undoButton, _copyButton, _pasteButton, _expandButton;
  engine::Ref<engine::Image> _backsideSelectImage;
  engine::Ref<HeroSelectButton> _heroSelectButton;
  engine::Ref<CardCollectionDisplay> _cardCollectionDisplay;
  engine::Ref<CardBacksideSelectionDisplay> _cardBacksideSelectionDisplay;
  engine::Ref<ExpandedDeckDisplay> _expandedDeckDisplay;
  engine::Ref<DeckSelectionDisplay> _deckSelectionDisplay;
  engine::Ref<FilterAndSortDisplay> _filterAndSortDisplay;

  int _currentDeckNr = 1;
  int _cardsRemovedDeckNr = 0;
  std::vector<const CardSO*> _copiedCardSOs;
  // The cards the last clear removed; none once their deck holds cards again.
  std::optional<std::vector<const CardSO*>> _removedCardSOs = std::vector<const CardSO*>{};
  bool _listening = false;
};

}  // namespace vestrel
