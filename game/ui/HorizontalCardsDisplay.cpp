/*
 * Shows a deck as a row of cards and opens a gap after the tapped one, with action buttons placed
 * on it. A tap enters SetCardPositions, which changes the selection and starts the move routine.
 * Cards after the selected one hang under a shared mover, so shifting that one transform opens or
 * closes the gap. _cardsShown lists the definitions that the copy and deck limits are counted on;
 * edits change it and raise CardsModified. _animationBusy holds off taps and removals while a
 * routine runs.
 */
#include "game/ui/HorizontalCardsDisplay.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/view/SimpleCardDisplay.h"
#include "game/battle/view/VestrelCard.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/HorizontalDragController.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

void HorizontalCardsDisplay::Setup(const Parts& parts) {
  _horizontalDragController = parts.dragController;
  _cardsParent = parts.cardsParent;
  _cardsMover = parts.cardsMover;
  _buttons = parts.buttons;
  _addButton = parts.addButton;
  _vestrelCards.clear();
  for (VestrelCard* card : parts.vestrelCards) _vestrelCards.emplace_back(card);
  _simpleCardDisplay = parts.simpleCardDisplay;
}

// The clamp keeps the mover between closed and fully open even where the curve overshoots.
float HorizontalCardsDisplay::Curve(float t) const { return std::clamp(_movementCurve.Evaluate(t), 0.0f, 1.0f); }

float HorizontalCardsDisplay::moverX() const {
  const engine::GameObject* mover = _cardsMover.get();
  return mover != nullptr ? mover->transform().localPosition().x : 0.0f;
}

void HorizontalCardsDisplay::SetMoverX(float x) {
  if (engine::GameObject* mover = _cardsMover.get()) {
    engine::Vector3 position = mover->transform().localPosition();
    position.x = x;
    mover->transform().SetLocalPosition(position);
  }
}

void HorizontalCardsDisplay::SetUI(const std::vector<CardData>& cards) {
  _cardsShown.clear();
  _cardsShown.reserve(GameLimits::STANDARD_DECK_SIZE);
  // Every card is listed, even when there are fewer views than cards, so the limits count the
  // whole deck.
  for (const CardData& card : cards) _cardsShown.push_back(card.cardSO());
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    VestrelCard* view = _vestrelCards[i].get();
    if (view == nullptr) continue;
    if (i < cards.size()) {
      view->gameObject().SetActive(true);
      view->SetCardBattleData(std::make_shared<CardBattleData>(cards[i]), false,
                              [this](VestrelCard& clicked) { SetCardPositions(&clicked); });
    } else {
      view->RemoveCardData();
    }
  }
  _selectedCard = nullptr;
  SetAddButtonInteractable();
  ResetCardPositions();
}

void HorizontalCardsDisplay::ResetDragController() {
  if (HorizontalDragController* drag = _horizontalDragController.get()) drag->ResetToMinimumPosition();
}

void HorizontalCardsDisplay::ResetCardPositions() {
  // With the mover already at zero, the move routine finds no gap to close and goes straight to
  // laying out the row.
  if (engine::GameObject* mover = _cardsMover.get()) mover->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  SetCardPositions(nullptr);
}

void HorizontalCardsDisplay::SetCardPositions(VestrelCard* clickedCard) {
  // A tap during an animation is dropped, not queued.
  if (_animationBusy) return;
  DeactivateButtons();
  if (VestrelCard* previous = _selectedCard.get()) previous->SetHighlighted(false, true);
  // Tapping the selected card again clears the selection, which closes the gap.
  _selectedCard = clickedCard == _selectedCard.get() ? nullptr : clickedCard;
  if (gameObject().activeInHierarchy()) {
    StartRoutine(IE_MoveCards());
  } else {
    // While the display is inactive the row is laid out directly, without any motion.
    SetCardParents();
  }
}

void HorizontalCardsDisplay::DeactivateButtons() {
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(false);
}

void HorizontalCardsDisplay::SetCardParents() {
  engine::GameObject* parent = _cardsParent.get();
  engine::GameObject* mover = _cardsMover.get();
  if (parent == nullptr || mover == nullptr) return;
  // The first card's position is taken once, before this method moves anything, and serves as the
  // origin of the row from then on.
  if (!_cardZeroPositionTaken && !_vestrelCards.empty() && _vestrelCards[0].get() != nullptr) {
    _cardZeroPosition = _vestrelCards[0]->transform().localPosition();
    _cardZeroPositionTaken = true;
  }
  const VestrelCard* selected = _selectedCard.get();
  bool passed = false;
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    VestrelCard* view = _vestrelCards[i].get();
    if (view == nullptr) continue;
    engine::GameObject& object = view->gameObject();
    // With card 1 selected, cards 0 and 1 go under the parent and the rest under the mover. With
    // nothing selected, passed stays false and all of them go under the parent.
    object.SetParent(passed ? mover : parent, false);
    object.SetAsLastSibling();
    // The local position depends on the index alone, so with the mover at zero the row is evenly
    // spaced whichever parent a card has. At a distance of 100, card 3 stands 300 from the origin.
    object.transform().SetLocalPosition({_cardZeroPosition.x + _distanceBetweenCards * static_cast<float>(i),
                                         _cardZeroPosition.y, _cardZeroPosition.z});
    // The flag is set after the selected card was placed, so that card stays put and the next one
    // is the first to move.
    if (view == selected) passed = true;
  }
  mover->SetAsLastSibling();  // the moved cards draw on top
}

engine::Routine HorizontalCardsDisplay::IE_MoveCards() {
  _animationBusy = true;
  // An offset above 1 means a gap is still open from the previous selection. It is closed before
  // SetCardParents, since re-parenting the shifted cards first would make them jump.
  if (moverX() > 1.0f) {
    // Only a plain deselection sounds here; when another card was tapped, the sound comes with the
    // opening below.
    if (_selectedCard.get() == nullptr) {
      if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
    }
    for (float t = 0.0f; t < _moveTime; t += time().deltaTime()) {
      SetMoverX(_moveDistance * Curve(1.0f - t / _moveTime));
      co_await engine::NextFrame{};
    }
    // The loop ends without drawing the frame at the full time, so the end position is set
    // explicitly.
    SetMoverX(0.0f);
  }
  SetCardParents();
  VestrelCard* selected = _selectedCard.get();
  if (selected == nullptr) {
    // The flag has to be released on this early exit too, or later taps would be ignored.
    _animationBusy = false;
    co_return;
  }
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
  for (float t = 0.0f; t < _moveTime; t += time().deltaTime()) {
    SetMoverX(_moveDistance * Curve(t / _moveTime));
    co_await engine::NextFrame{};
  }
  SetMoverX(_moveDistance * Curve(1.0f));
  SetAddButtonInteractable();
  // The selection is read again, because the card may have gone during the frames awaited above.
  if (VestrelCard* card = _selectedCard.get()) {
    card->SetHighlighted(true, true);
    if (engine::GameObject* buttons = _buttons.get()) {
      buttons->SetActive(true);
      // The buttons are placed once the motion is over, at the card's final world position.
      buttons->transform().SetPosition(card->transform().position());
    }
  }
  _animationBusy = false;
}

void HorizontalCardsDisplay::SetAddButtonInteractable() {
  engine::Button* add = _addButton.get();
  const VestrelCard* selected = _selectedCard.get();
  if (add == nullptr || selected == nullptr || selected->cardSO() == nullptr) return;
  const int copies = Utilities::GetAmountOfCardsInList(*selected->cardSO(), &_cardsShown);
  // Both limits are strict: with MAX_DUPLICATES copies or STANDARD_DECK_SIZE cards in the list,
  // the button is off.
  add->SetInteractable(copies < GameLimits::MAX_DUPLICATES &&
                       static_cast<int>(_cardsShown.size()) < GameLimits::STANDARD_DECK_SIZE);
}

void HorizontalCardsDisplay::AddSelectedCard() {
  const VestrelCard* selected = _selectedCard.get();
  if (selected != nullptr && selected->cardSO() != nullptr) AddCard(*selected->cardSO());
}

void HorizontalCardsDisplay::AddCard(const CardSO& cardSO) {
  // The limits are not tested here; the add button's state is what enforces them. The card joins
  // the end of the list, and this method gives it no view.
  _cardsShown.push_back(&cardSO);
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Add);
  CardsModified.Invoke();
}

void HorizontalCardsDisplay::RemoveSelectedCard() {
  VestrelCard* selected = _selectedCard.get();
  if (_animationBusy || selected == nullptr) return;
  const CardSO* definition = selected->cardSO();
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    const VestrelCard* view = _vestrelCards[i].get();
    if (view == nullptr || view->cardSO() != definition || view->cardBattleData() == nullptr) continue;
    if (i < _cardsShown.size()) _cardsShown.erase(_cardsShown.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  selected->RemoveCardData();
  CardsModified.Invoke();
  if (gameObject().activeInHierarchy()) {
    StartRoutine(IE_CloseGapAfterRemoval());
  } else {
    SetMoverX(0.0f);
  }
}

engine::Routine HorizontalCardsDisplay::IE_CloseGapAfterRemoval() {
  _animationBusy = true;
  DeactivateButtons();
  const float duration = 1.5f * _moveTime;
  for (float t = 0.0f; t < duration; t += time().deltaTime()) {
    // The path covers the gap plus the slot of the removed card. With a move distance of 200, a
    // card distance of 100 and a curve from 0 to 1, the mover goes from 300 - 100 = 200 towards 0
    // - 100 = -100.
    SetMoverX((_moveDistance + _distanceBetweenCards) * Curve(1.0f - t / duration) - _distanceBetweenCards);
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* mover = _cardsMover.get()) mover->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  _animationBusy = false;
}

void HorizontalCardsDisplay::ViewSelectedCard() {
  VestrelCard* selected = _selectedCard.get();
  if (selected == nullptr) return;
  // The simple display takes precedence; the card editor callback is used only without one, and
  // with neither nothing happens.
  if (SimpleCardDisplay* display = _simpleCardDisplay.get()) {
    display->Show(*selected);
  } else if (openCardEditor) {
    openCardEditor(*selected);
  }
}

void HorizontalCardsDisplay::RefreshCardData(const CardSO& cardSO) {
  for (auto& ref : _vestrelCards) {
    VestrelCard* view = ref.get();
    // Definitions are compared by address, so each visible copy of the card is refreshed, while
    // inactive views are left alone.
    if (view == nullptr || !view->gameObject().activeSelf() || view->cardSO() != &cardSO) continue;
    // The battle data is built anew from the definition and the click handler is passed along
    // again; selection and positions do not change.
    view->SetCardBattleData(std::make_shared<CardBattleData>(CardData(cardSO)), false,
                            [this](VestrelCard& clicked) { SetCardPositions(&clicked); });
  }
}

}  // namespace vestrel
