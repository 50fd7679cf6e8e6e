/*
 * Shows one deck and carries each edit to the saved player data. The row's changes and the clear,
 * undo, randomize and paste actions end in UpdateDeckAndSetUI, which offers the list to the
 * profile and then redraws from the stored deck, so the screen follows what was accepted.
 * _currentDeckNr counts from 1 and picks the deck that is read and written, while tabs count from
 * 0. Setup has to come before Start, which draws the first deck and connects the callbacks.
 */
#include "game/ui/decks/DeckDisplay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/DeckSelectionDisplay.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/HorizontalCardsDisplay.h"
#include "game/ui/decks/CardBacksideSelectionDisplay.h"
#include "game/ui/decks/CardCollectionDisplay.h"
#include "game/ui/decks/ExpandedDeckDisplay.h"
#include "game/ui/decks/FilterAndSortDisplay.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

void DeckDisplay::Setup(const Parts& parts) {
  _horizontalCardsDisplay = parts.horizontalCardsDisplay;
  _textHeaders = parts.textHeaders;
  _amountInDeckText = parts.amountInDeckText;
  _powerText = parts.powerText;
  _deckNameInputField = parts.deckNameInputField;
  _randomizeButton = parts.randomizeButton;
  _deleteButton = parts.deleteButton;
  _undoButton = parts.undoButton;
  _copyButton = parts.copyButton;
  _pasteButton = parts.pasteButton;
  _expandButton = parts.expandButton;
  _backsideSelectImage = parts.backsideSelectImage;
  _heroSelectButton = parts.heroSelectButton;
  if (HeroSelectButton* hero = _heroSelectButton.get()) {
    hero->OnClick = [this](const HeroSO*) { ShowHeroInDeckSelectionDisplay(); };
  }
  _cardCollectionDisplay = parts.cardCollectionDisplay;
  _cardBacksideSelectionDisplay = parts.cardBacksideSelectionDisplay;
  _expandedDeckDisplay = parts.expandedDeckDisplay;
  _deckSelectionDisplay = parts.deckSelectionDisplay;
  _filterAndSortDisplay = parts.filterAndSortDisplay;
}

void DeckDisplay::Start() {
  // Drawn before CardsModified is connected, so nothing this first drawing does to the row reaches
  // UpdateDeck.
  ShowDeck(0);
  if (HorizontalCardsDisplay* row = _horizontalCardsDisplay.get()) {
    row->CardsModified = [this] { UpdateDeck(); };
    if (CardCollectionDisplay* collection = _cardCollectionDisplay.get()) {
      engine::Ref<HorizontalCardsDisplay> rowRef(row);
      collection->CardAdded = [rowRef](const CardSO& card) {
        if (HorizontalCardsDisplay* r = rowRef.get()) r->AddCard(card);
      };
    }
  }
  if (TextHeaders* headers = _textHeaders.get()) headers->HeaderClicked = [this](int h) { ShowDeck(h); };
  if (DeckSelectionDisplay* list = _deckSelectionDisplay.get()) {
    if (PopupBackground* popup = list->popupBackground()) popup->ClosingStarted = [this] { DeckSelectionDisplayClosed(); };
  }
  SetHeroSelectButtonUI();
  SetBacksideSelectButtonUI();
  if (CardBacksideSelectionDisplay* backs = _cardBacksideSelectionDisplay.get()) {
    backs->DeckBacksideUpdated = [this] { SetBacksideSelectButtonUI(); };
  }
  // The flag keeps a second Start from registering twice and tells OnDestroy whether there is a
  // listener to remove; the callback holds this, so it must not outlive the component.
  if (!_listening) {
    SaveMaster::playerData().SelectedHeroUpdated.Add(this, [this] { SetHeroSelectButtonUI(); });
    _listening = true;
  }
}

void DeckDisplay::OnEnable() {
  const CardCollectionDisplay* collection = _cardCollectionDisplay.get();
  if (collection != nullptr && collection->initialized()) SetUI();
}

void DeckDisplay::OnDestroy() {
  if (_listening) SaveMaster::playerData().SelectedHeroUpdated.Remove(this);
  _listening = false;
}

// The triple dot tab stands for no single deck: it opens the list and leaves _currentDeckNr alone
// until NewDeckSelected reports a choice. Other tabs map straight to a deck, tab 0 to deck 1.
void DeckDisplay::ShowDeck(int headerClicked) {
  if (headerClicked == TRIPLE_DOT_TAB_INDEX) {
    if (DeckSelectionDisplay* list = _deckSelectionDisplay.get()) {
      list->SetSelectedDeckNr(_currentDeckNr);
      list->NewDeckSelected = [this](int deckNr) { NewDeckSelected(deckNr); };
      list->Show();
    }
    return;
  }
  _currentDeckNr = headerClicked + 1;
  if (HorizontalCardsDisplay* row = _horizontalCardsDisplay.get()) row->ResetDragController();
  SetUI();
  SetHeroSelectButtonUI();
  SetBacksideSelectButtonUI();
}

// Decks without a tab of their own share the triple dot tab. If that index were 5, deck 5 would go
// to tab 4 and decks 6 and up to tab 5. The move raises no click event, since on that tab a click
// would open the list again.
void DeckDisplay::MoveHeaderTo(int deckNr) {
  if (TextHeaders* headers = _textHeaders.get()) {
    headers->MoveToTabWithoutClickEvent(deckNr < TRIPLE_DOT_TAB_INDEX + 1 ? deckNr - 1 : TRIPLE_DOT_TAB_INDEX);
  }
}

void DeckDisplay::NewDeckSelected(int deckNr) {
  if (deckNr < 1 || deckNr > GameLimits::MAX_DECK_SLOTS) return;
  _currentDeckNr = deckNr;
  if (HorizontalCardsDisplay* row = _horizontalCardsDisplay.get()) row->ResetDragController();
  MoveHeaderTo(deckNr);
  SetUI();
  SetHeroSelectButtonUI();
  SetBacksideSelectButtonUI();
}

// Opening the list happens from the triple dot tab, so closing puts the header back on the current
// deck's tab, whether or not a new deck was picked.
void DeckDisplay::DeckSelectionDisplayClosed() { MoveHeaderTo(_currentDeckNr); }

// Redraws from the stored deck, not from what the row shows, so a refused edit disappears. The
// collection gets the same cards for its copy marks.
void DeckDisplay::SetUI() {
  const DeckData& deck = SaveMaster::playerData().GetDeckData(_currentDeckNr);
  const std::vector<CardData> cards = deck.GetCards();
  if (engine::InputField* field = _deckNameInputField.get()) {
    field->SetTextWithoutNotify(deck.deckName());
    field->SetCaretPosition(0);
  }
  if (HorizontalCardsDisplay* row = _horizontalCardsDisplay.get()) row->SetUI(cards);
  const int deckSize = static_cast<int>(cards.size());
  if (engine::Text* power = _powerText.get()) power->SetText(std::to_string(Utilities::GetPower(cards)));
  if (engine::Text* amount = _amountInDeckText.get()) {
    amount->SetText(fmt::format("{}/{}", deckSize, GameLimits::STANDARD_DECK_SIZE));
  }
  if (CardCollectionDisplay* collection = _cardCollectionDisplay.get()) collection->SetAmountsSelected(cards);
  SetFunctionButtonsUI(deckSize);
}

void DeckDisplay::SetHeroSelectButtonUI() {
  HeroSelectButton* button = _heroSelectButton.get();
  if (button == nullptr) return;
  // The deck's hero on the plate of its kind: the deck's own hero, or following the selected one.
  const DeckData& deck = SaveMaster::playerData().GetDeckData(_currentDeckNr);
  button->SetHero(deck.GetActiveHero());
  button->SetDynamicOrClickedColor(deck.hasFixedHero());
  button->SetUI(true);
}

void DeckDisplay::SetBacksideSelectButtonUI() {
  engine::Image* image = _backsideSelectImage.get();
  if (image == nullptr) return;
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  const CardBacksideSO* back =
      settings != nullptr ? settings->GetCardBackside(SaveMaster::playerData().GetDeckData(_currentDeckNr).cardBacksideIndex())
                          : nullptr;
  image->SetTexturePath(back != nullptr ? back->sprite() : std::string());
}

void DeckDisplay::UpdateDeck() {
  const HorizontalCardsDisplay* row = _horizontalCardsDisplay.get();
  if (row == nullptr) return;
  const std::vector<const CardSO*> cards = row->cardsShown();
  UpdateDeckAndSetUI(&cards);
}

// RemoveAll passes null for an emptied deck. A save is requested only for an accepted list of
// exactly STANDARD_DECK_SIZE cards; other accepted lists change the player data without a request
// from here. UpdateDeck stands first in the condition so that it runs in every case.
void DeckDisplay::UpdateDeckAndSetUI(const std::vector<const CardSO*>* cards) {
  // The profile refuses a list that breaks a deck rule; the row then shows the stored deck again.
  if (SaveMaster::playerData().UpdateDeck(cards, _currentDeckNr) && cards != nullptr &&
      static_cast<int>(cards->size()) == GameLimits::STANDARD_DECK_SIZE) {
    SaveMaster::RequestLocalSave();
  }
  SetUI();
}

// Keeps the row's cards and the deck number before the update, because the redraw reads both to
// swap the delete button for the undo button.
void DeckDisplay::RemoveAll() {
  const HorizontalCardsDisplay* row = _horizontalCardsDisplay.get();
  _removedCardSOs = row != nullptr ? row->cardsShown() : std::vector<const CardSO*>{};
  _cardsRemovedDeckNr = _currentDeckNr;
  UpdateDeckAndSetUI(nullptr);
}

void DeckDisplay::Undo() {
  // No deck has number -1, so the redraw hides the undo button and does not drop the list while it
  // is being restored.
  _cardsRemovedDeckNr = -1;
  if (!_removedCardSOs) return;
  const std::vector<const CardSO*> cards = *_removedCardSOs;
  UpdateDeckAndSetUI(&cards);
}

void DeckDisplay::Randomize() {
  const HorizontalCardsDisplay* row = _horizontalCardsDisplay.get();
  const std::vector<const CardSO*> current = row != nullptr ? row->cardsShown() : std::vector<const CardSO*>{};
  const PlayerData& player = SaveMaster::playerData();
  const std::vector<const CardSO*> cards = Utilities::GetRandomCards(
      true, &current, [&player](const std::string& name) { return player.CardIsUnlocked(name); });
  UpdateDeckAndSetUI(&cards);
}

// Copying is offered for a deck with cards and pasting for an empty one, so a switch or a clear
// redraws the buttons in between and no refresh is needed here. The copied list survives a deck
// switch, so deck 1 can be pasted into an empty deck 2.
void DeckDisplay::Copy() {
  const HorizontalCardsDisplay* row = _horizontalCardsDisplay.get();
  _copiedCardSOs = row != nullptr ? row->cardsShown() : std::vector<const CardSO*>{};
}

void DeckDisplay::Paste() {
  const std::vector<const CardSO*> cards = _copiedCardSOs;
  UpdateDeckAndSetUI(&cards);
}

// Undo belongs to the deck that was cleared. Clear deck 2 and move to deck 3: the numbers differ,
// so the button hides but the list stays; back on a still empty deck 2 it shows again.
void DeckDisplay::SetFunctionButtonsUI(int deckSize) {
  const auto interactable = [](const engine::Ref<engine::Button>& ref, bool value) {
    if (engine::Button* button = ref.get()) button->SetInteractable(value);
  };
  interactable(_randomizeButton, deckSize < GameLimits::STANDARD_DECK_SIZE);
  interactable(_deleteButton, deckSize > 0);
  interactable(_copyButton, deckSize > 0);
  interactable(_expandButton, deckSize > 0);
  interactable(_pasteButton, deckSize == 0 && !_copiedCardSOs.empty());
  // Once the cleared deck holds cards again the kept list is dropped, so a later undo cannot
  // overwrite them.
  if (deckSize > 0 && _cardsRemovedDeckNr == _currentDeckNr) _removedCardSOs.reset();
  const bool undo = _removedCardSOs && !_removedCardSOs->empty() && _cardsRemovedDeckNr == _currentDeckNr;
  if (engine::Button* button = _undoButton.get()) button->gameObject().SetActive(undo);
  if (engine::Button* button = _deleteButton.get()) button->gameObject().SetActive(!undo);
}

void DeckDisplay::EditName() {
  if (engine::InputField* field = _deckNameInputField.get()) field->ActivateInputField();
}

void DeckDisplay::ValidateNewDeckName(const std::string& newName) {
  DeckData* deck = SaveMaster::playerData().GetDeckDataForChange(_currentDeckNr);
  if (deck == nullptr) return;
  // An empty name is ignored, and the field goes back to the stored one.
  if (!newName.empty()) deck->SetDeckName(newName);
  if (engine::InputField* field = _deckNameInputField.get()) {
    field->SetTextWithoutNotify(deck->deckName());
    field->SetCaretPosition(0);
  }
}

void DeckDisplay::ShowExpandedDeckDisplay() {
  if (ExpandedDeckDisplay* expanded = _expandedDeckDisplay.get()) {
    expanded->SetUI(_currentDeckNr);
    expanded->Show();
  }
}

void DeckDisplay::ShowBacksideSelectionDisplay() {
  if (CardBacksideSelectionDisplay* backs = _cardBacksideSelectionDisplay.get()) {
    backs->Show();
    // This also forgets the last tapped back, so a tap from an earlier opening cannot make the
    // next one close the popup.
    backs->SetDeckDataAndUI(_currentDeckNr);
  }
}

void DeckDisplay::ShowHeroInDeckSelectionDisplay() { HeroInDeckSelectionRequested.Invoke(_currentDeckNr); }

void DeckDisplay::ShowFilterAndSortDisplay() {
  if (FilterAndSortDisplay* filter = _filterAndSortDisplay.get()) filter->gameObject().SetActive(true);
}

}  // namespace vestrel
