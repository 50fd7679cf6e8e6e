/*
 * Keeps the state of a card reveal as a small state machine. Tap starts a step and sets the busy
 * flag; the matching finish call clears it or moves the reveal on to the next batch or the
 * results.
 */
#include "game/cardprogress/RevealPile.h"

#include <algorithm>

namespace vestrel {

// At least one view, since a batch of none would never advance.
RevealPile::RevealPile(int viewCount) : _viewCount(std::max(viewCount, 1)) {}

void RevealPile::Start(const CardPackOpening& opening) {
  _opening = opening;
  // Pads with empty stacks so that both lists share one index.
  _opening.souls.resize(_opening.cards.size());
  _cardsShownIndex = 0;
  _batchStart = 0;
  _animationBusy = false;
  _cardHidden = true;
  _resultShown = _opening.cards.empty();
  _autoMode = false;
  _dissolving = false;
}

// With 4 views and 10 cards the batches end at 4, 8 and 10.
int RevealPile::batchEnd() const { return std::min(_batchStart + _viewCount, cardsToShow()); }

int RevealPile::ViewOf(int cardIndex) const {
  if (cardIndex < _batchStart || cardIndex >= batchEnd()) return -1;
  return cardIndex - _batchStart;
}

ItemData RevealPile::SoulOf(int cardIndex) const {
  if (cardIndex < 0 || cardIndex >= static_cast<int>(_opening.souls.size())) return {};
  return _opening.souls[static_cast<std::size_t>(cardIndex)];
}

RevealPile::Step RevealPile::Tap() {
  if (_animationBusy) return Step::Ignored;
  if (_resultShown) return Step::CloseResults;
  if (_cardsShownIndex >= cardsToShow()) return Step::Ignored;
  _animationBusy = true;
  if (_cardHidden) {
    _cardHidden = false;
    return Step::TurnOver;
  }
  _cardHidden = true;
  // The index moves on as the card starts to leave, so LeaveFinished already sees the next card.
  ++_cardsShownIndex;
  return Step::Leave;
}

bool RevealPile::TurnFinished() {
  if (SoulOf(_cardsShownIndex).isValid()) {
    _dissolving = true;
    return true;
  }
  _animationBusy = false;
  return false;
}

void RevealPile::DissolveFinished() {
  _dissolving = false;
  _animationBusy = false;
}

void RevealPile::BusyReleased() {
  // A release arriving during a dissolve must not let taps through; DissolveFinished does that.
  if (!_dissolving) _animationBusy = false;
}

RevealPile::AfterLeave RevealPile::LeaveFinished() {
  // Finish may have ended the reveal while a card was still leaving.
  if (_resultShown) return AfterLeave::Finished;
  if (_cardsShownIndex >= cardsToShow()) {
    Finish();
    return AfterLeave::Finished;
  }
  if (_cardsShownIndex >= batchEnd()) {
    _batchStart = _cardsShownIndex;
    return AfterLeave::NextBatch;
  }
  return AfterLeave::Continue;
}

void RevealPile::Finish() {
  _resultShown = true;
  _autoMode = false;
  _animationBusy = false;
  _dissolving = false;
}

bool RevealPile::ToggleAutoMode() {
  _autoMode = !_autoMode;
  return _autoMode;
}

}  // namespace vestrel
