/*
 * Fills the card grid of one tab, tracks the tapped card and slides the whole panel up or down. A
 * tab click, an applied filter or a re-enable goes through HeaderClicked to SetCards, which
 * filters the records, hands them to the grid's views in order and reapplies the deck's copy
 * counts. Those counts come from outside through SetAmountsSelected; the deck is kept in
 * _lastDeckCards, whose size helps decide whether another card can be added. Setup has to run
 * first, since it stores the views and draws the creatures.
 */
#include "game/ui/decks/CardCollectionDisplay.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/decks/FilterAndSortDisplay.h"
#include "game/ui/general/DragController.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

namespace {

void Play(SoundType sound) {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(sound);
}

}  // namespace

void CardCollectionDisplay::Setup(const Parts& parts) {
  _textHeaders = parts.textHeaders;
  _cardTypeName = parts.cardTypeName;
  _amountCollectedText = parts.amountCollectedText;
  _dragController = parts.dragController;
  _buttons = parts.buttons;
  _hideButton = parts.hideButton;
  _showButton = parts.showButton;
  _addButton = parts.addButton;
  _vestrelCards.clear();
  for (VestrelCardFace* card : parts.vestrelCards) _vestrelCards.emplace_back(card);
  _deckFunctions = parts.deckFunctions;
  _filterAndSortDisplay = parts.filterAndSortDisplay;

  // The filter is reset before its callback is set, so on a first setup the reset cannot trigger
  // UpdateCards too early.
  if (FilterAndSortDisplay* filter = _filterAndSortDisplay.get()) {
    filter->ResetAll();
    filter->ApplyClicked = [this] { UpdateCards(); };
  }
  if (TextHeaders* headers = _textHeaders.get()) headers->HeaderClicked = [this](int h) { HeaderClicked(h); };
  HeaderClicked(0);
  if (engine::GameObject* functions = _deckFunctions.get()) functions->SetActive(false);
  if (engine::GameObject* show = _showButton.get()) show->SetActive(false);
  if (engine::GameObject* hide = _hideButton.get()) hide->SetActive(true);
  _initialized = true;
}

void CardCollectionDisplay::HeaderClicked(int headerClicked) {
  // Compared before _currentTabNr is overwritten. A new tab resets scrolling and selection in
  // SetCards; a click on the current tab redraws the cards but keeps both. Numbers other than 1
  // and 2 show the creatures and are stored as 0.
  const bool isNewTab = headerClicked != _currentTabNr;
  const char* key = "id_creatures";
  if (headerClicked == 2) {
    key = "id_counters";
    _currentTabNr = headerClicked;
    ShowCounterCards(isNewTab);
  } else if (headerClicked == 1) {
    key = "id_spells";
    _currentTabNr = headerClicked;
    ShowSpellCards(isNewTab);
  } else {
    _currentTabNr = 0;
    ShowCreatureCards(isNewTab);
  }
  if (TextLocalizerUI* name = _cardTypeName.get()) name->SetLocalisedString(LocalisedString(key));
  if (TextHeaders* headers = _textHeaders.get(); headers != nullptr && headers->currentIndex() != _currentTabNr) {
    headers->MoveToTabWithoutClickEvent(_currentTabNr);
  }
}

void CardCollectionDisplay::ShowCreatureCards(bool isNewTab) {
  SetCards(SOLibrary::GetAllCardSOs(CardType::Creature), isNewTab);
}
void CardCollectionDisplay::ShowSpellCards(bool isNewTab) { SetCards(SOLibrary::GetAllCardSOs(CardType::Spell), isNewTab); }
void CardCollectionDisplay::ShowCounterCards(bool isNewTab) {
  SetCards(SOLibrary::GetAllCardSOs(CardType::Counter), isNewTab);
}

// Gives the filtered records to the views in order; views left over lose their card and are
// switched off. With 12 records and 20 views, views 0 to 11 are active and 12 to 19 are not.
void CardCollectionDisplay::SetCards(const std::vector<const CardSO*>& cardSOs, bool isNewTab) {
  std::vector<CardData> records;
  records.reserve(cardSOs.size());
  for (const CardSO* card : cardSOs) {
    if (card != nullptr) records.emplace_back(*card);  // the player's level and effect; locked: its best
  }
  const FilterAndSortDisplay* filter = _filterAndSortDisplay.get();
  _cardsShown = filter != nullptr ? filter->FilterAndSortCards(records)
                                  : FilterAndSortDisplay::FilterAndSort(records, FilterAndSortDisplay::Selection{});
  int unlocked = 0;
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    VestrelCardFace* view = _vestrelCards[i].get();
    if (view == nullptr) continue;
    if (i < _cardsShown.size()) {
      view->gameObject().SetActive(true);
      view->SetNewCardData(_cardsShown[i], false, [this](VestrelCardFace& clicked) { CardClicked(clicked); });
      const CardSO* definition = _cardsShown[i].cardSO();
      if (definition != nullptr && definition->IsUnlocked()) {
        ++unlocked;
      } else {
        view->SetGrayscaleMaterials();
      }
      view->SetUpgradeClickedAction([this](VestrelCardFace& clicked) { UpgradeClicked(clicked); });
    } else {
      view->RemoveCardData();
      view->gameObject().SetActive(false);
    }
  }
  // Cards past the end of the grid have no view but still count, so both numbers cover the same
  // filtered list: 40 cards of which 25 are unlocked read 25/40.
  if (_cardsShown.size() > _vestrelCards.size()) {
    for (std::size_t i = _vestrelCards.size(); i < _cardsShown.size(); ++i) {
      if (const CardSO* definition = _cardsShown[i].cardSO(); definition != nullptr && definition->IsUnlocked()) ++unlocked;
    }
  }
  if (engine::Text* text = _amountCollectedText.get()) text->SetText(fmt::format("{}/{}", unlocked, _cardsShown.size()));
  if (_lastDeckCards) SetAmountsSelected(*_lastDeckCards);
  if (isNewTab) {
    SetDragcontrollerMaxYPos(_cardsShown);
    SetNoCardSelected();
  }
}

// Works out how far the grid may scroll: the height between the ninth view and the last filled
// one, plus a fixed margin. With the ninth at y -400 and the last at y -800 the offset is -400 +
// 800 + 100 = 500; with nine cards or fewer it is just 100.
void CardCollectionDisplay::SetDragcontrollerMaxYPos(const std::vector<CardData>& cards) {
  float offset = DRAG_CONTROLLER_OFFSET;
  const std::size_t count = std::min(cards.size(), _vestrelCards.size());
  if (count > static_cast<std::size_t>(BASE_CARD_AMOUNT) && _vestrelCards[BASE_CARD_AMOUNT - 1].get() != nullptr &&
      _vestrelCards[count - 1].get() != nullptr) {
    offset = _vestrelCards[BASE_CARD_AMOUNT - 1]->transform().localPosition().y -
             _vestrelCards[count - 1]->transform().localPosition().y + DRAG_CONTROLLER_OFFSET;
  }
  _maxLocYposOffset = offset;
  if (DragController* drag = _dragController.get()) {
    drag->ResetToMinimumPosition();
    drag->SetMaxLocYPosOffset(offset);
  }
}

void CardCollectionDisplay::SetAmountsSelected(const std::vector<CardData>& deckCards) {
  for (auto& ref : _vestrelCards) {
    VestrelCardFace* view = ref.get();
    // SetCards switches on a leading run of the grid, so the first inactive view marks the end of
    // the cards.
    if (view == nullptr || !view->gameObject().activeSelf()) break;
    view->ResetAmountSelected();
    const CardSO* shown = view->cardSO();
    for (const CardData& card : deckCards) {
      if (shown != nullptr && card.objectName() == shown->objectName()) view->AddAmountSelected();
    }
  }
  // Stored before the button is updated, because DeckCount reads it. SetCards passes in this same
  // list, in which case the vector is assigned to itself and stays as it is.
  _lastDeckCards = deckCards;
  SetAddButtonInteractable();
}

int CardCollectionDisplay::DeckCount() const { return _lastDeckCards ? static_cast<int>(_lastDeckCards->size()) : 0; }

// Adding needs room under both limits: the copies of this card and the size of the deck. For a
// locked card the button is hidden altogether. Has to run after a change of either the selection
// or the counts.
void CardCollectionDisplay::SetAddButtonInteractable() {
  const VestrelCardFace* selected = _selectedCard.get();
  engine::Button* add = _addButton.get();
  if (selected == nullptr || add == nullptr) return;
  add->SetInteractable(selected->amountSelected() < GameLimits::MAX_DUPLICATES &&
                       DeckCount() < GameLimits::STANDARD_DECK_SIZE);
  if (const CardSO* card = selected->cardSO()) add->gameObject().SetActive(card->IsUnlocked());
}

// A tap on the selected card deselects it; a tap on another moves the highlight and the buttons
// there. The old highlight goes first, while _selectedCard still points to it.
void CardCollectionDisplay::CardClicked(VestrelCardFace& vestrelCard) {
  if (&vestrelCard == _selectedCard.get()) {
    SetNoCardSelected();
  } else {
    if (VestrelCardFace* previous = _selectedCard.get()) previous->SetHighlighted(false, true);
    _selectedCard = &vestrelCard;
    vestrelCard.SetHighlighted(true, true);
    vestrelCard.ResetNewlyUnlocked();
    SetAddButtonInteractable();
    if (engine::GameObject* buttons = _buttons.get()) {
      buttons->SetActive(true);
      buttons->transform().SetPosition(vestrelCard.transform().position());
      buttons->SetAsLastSibling();
    }
  }
  Play(SoundType::Select);
}

void CardCollectionDisplay::SetNoCardSelected() {
  if (VestrelCardFace* previous = _selectedCard.get()) previous->SetHighlighted(false, true);
  _selectedCard = nullptr;
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(false);
}

void CardCollectionDisplay::ViewSelectedCard() {
  VestrelCardFace* selected = _selectedCard.get();
  if (selected == nullptr || selected->cardSO() == nullptr) return;
  if (selected->cardSO()->IsUnlocked()) {
    if (openCardEditor) openCardEditor(selected->cardSO()->objectName());
  } else if (openSimpleCardDisplay) {
    openSimpleCardDisplay(*selected);
  }
}

void CardCollectionDisplay::AddSelectedCard() {
  const VestrelCardFace* selected = _selectedCard.get();
  if (selected == nullptr || selected->cardSO() == nullptr) return;
  CardAdded.Invoke(*selected->cardSO());
}

void CardCollectionDisplay::UpgradeClicked(VestrelCardFace& vestrelCard) {
  vestrelCard.ResetNewlyUnlocked();
  if (openCardEditor && vestrelCard.cardSO() != nullptr) openCardEditor(vestrelCard.cardSO()->objectName());
}

// Clearing the tab number makes HeaderClicked treat the same tab as new, so a changed filter also
// resets the scroll range and drops a selection whose view may now hold another card.
void CardCollectionDisplay::UpdateCards() {
  const int tab = _currentTabNr;
  _currentTabNr = -1;
  HeaderClicked(tab);
}

void CardCollectionDisplay::OnEnable() {
  // Enabling does nothing until the panel has been disabled once; the first drawing is left to
  // Setup.
  if (!_isDisabledOnce) return;
  HeaderClicked(_currentTabNr);
  if (VestrelCardFace* selected = _selectedCard.get()) selected->SetHighlighted(true, true);
}

void CardCollectionDisplay::OnDisable() { _isDisabledOnce = true; }

void CardCollectionDisplay::Hide() { StartMove(true); }
void CardCollectionDisplay::Show() { StartMove(false); }

void CardCollectionDisplay::StartMove(bool down) {
  // A move in progress refuses another, because each move starts from the current height and one
  // begun halfway would end off its resting place. For the same reason Hide and Show have to
  // alternate.
  if (_animationBusy) return;
  Play(SoundType::Click);
  if (isActiveAndEnabled()) {
    StartRoutine(IE_Move(down));
  } else {
    engine::Vector3 position = transform().localPosition();
    position.y += down ? -_moveDistance : _moveDistance;
    transform().SetLocalPosition(position);
    if (engine::GameObject* functions = _deckFunctions.get()) functions->SetActive(down);
    if (engine::GameObject* show = _showButton.get()) show->SetActive(down);
    if (engine::GameObject* hide = _hideButton.get()) hide->SetActive(!down);
  }
}

// Slides at an even speed over _moveTime: halfway through 0.3 seconds, a move of 500 has covered
// 250. The function bar is switched on before the panel starts down and off only after it is back
// up, so it is there whenever it is uncovered.
engine::Routine CardCollectionDisplay::IE_Move(bool down) {
  _animationBusy = true;
  if (down) {
    if (engine::GameObject* functions = _deckFunctions.get()) functions->SetActive(true);
  }
  if (engine::GameObject* show = _showButton.get()) show->SetActive(down);
  if (engine::GameObject* hide = _hideButton.get()) hide->SetActive(!down);
  const engine::Vector3 start = transform().localPosition();
  const float target = start.y + (down ? -_moveDistance : _moveDistance);
  for (float t = 0.0f; t < _moveTime; t += time().deltaTime()) {
    engine::Vector3 position = start;
    position.y = start.y + (target - start.y) * (t / _moveTime);
    transform().SetLocalPosition(position);
    co_await engine::NextFrame{};
  }
  // The loop ends without drawing the full distance, so the target is set exactly here; otherwise
  // each move would leave an error for the next to start from.
  engine::Vector3 end = start;
  end.y = target;
  transform().SetLocalPosition(end);
  if (!down) {
    if (engine::GameObject* functions = _deckFunctions.get()) functions->SetActive(false);
  }
  _animationBusy = false;
}

}  // namespace vestrel
