#pragma once

#include <vector>

#include "game/cardprogress/CardPackOpening.h"

namespace vestrel {

// The order of a card reveal, without its animations: each card is turned over by one tap and
// sent away by the next; a card that became a soul dissolves into it after turning. Taps are
// ignored while a step runs. The pile has a fixed number of views; a reveal with more cards shows
// them in batches of that many, so no view past the last is ever used. The screen plays each step
// and reports its end.
class RevealPile {
public:
  enum class Step { Ignored, TurnOver, Leave, CloseResults };
  enum class AfterLeave { Continue, NextBatch, Finished };

  explicit RevealPile(int viewCount);

  void Start(const CardPackOpening& opening);
  // A tap on the pile, or auto mode's next step.
  Step Tap();
  // The turn-over has ended; true when the card now dissolves into its soul (still busy then).
  bool TurnFinished();
  void DissolveFinished();
  // The wait after a card started leaving has passed: taps count again.
  void BusyReleased();
  // The card (or its soul) has left.
  AfterLeave LeaveFinished();
  // Ends the reveal at once (what was obtained was added at the start).
  void Finish();
  // Flips auto mode; true when a step should be taken now.
  bool ToggleAutoMode();

  int viewCount() const { return _viewCount; }
  int cardsToShow() const { return static_cast<int>(_opening.cards.size()); }
  int cardsShownIndex() const { return _cardsShownIndex; }
  int batchStart() const { return _batchStart; }
  int batchEnd() const;
  // The view showing card `cardIndex` of the current batch; -1 outside it.
  int ViewOf(int cardIndex) const;
  bool animationBusy() const { return _animationBusy; }
  bool cardHidden() const { return _cardHidden; }
  bool resultShown() const { return _resultShown; }
  bool autoMode() const { return _autoMode; }
  bool showsButtons() const { return cardsToShow() > 1; }
  // The soul card `cardIndex` became, or an empty stack.
  ItemData SoulOf(int cardIndex) const;
  const CardPackOpening& opening() const { return _opening; }

private:
  int _viewCount;
  CardPackOpening _opening;
  int _cardsShownIndex = 0;
  int _batchStart = 0;
  bool _animationBusy = false;
  bool _cardHidden = true;
  bool _resultShown = false;
  bool _autoMode = false;
  bool _dissolving = false;
};

}  // namespace vestrel
