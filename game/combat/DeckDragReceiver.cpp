/*
 * Lets the player draw by dragging the top card off the deck. SetVestrelCard has to run first to
 * bind the current top card; OnDrag then attempts one draw once the card has moved far enough, and
 * OnEndDrag sends it back if no attempt was made.
 */
#include "game/combat/DeckDragReceiver.h"

#include "engine/core/GameObject.h"
#include "game/combat/CardController.h"
#include "game/combat/CardStack.h"
#include "game/combat/VestrelCard.h"

namespace vestrel {

void DeckDragReceiver::Setup(CardStack* deck, Hand* playerHand, CardController* cardController) {
  _deck = deck;
  SetHand(playerHand);
  SetCardController(cardController);
}

// With an empty pile nothing is changed, including the card bound earlier.
void DeckDragReceiver::SetVestrelCard(engine::Vector3 pointerScenePosition) {
  VestrelCard* top = _deck ? _deck->topCard() : nullptr;
  if (top == nullptr) return;
  // Qualified because this class's own Setup hides the base one.
  DraggableCard::Setup(top);
  _cardDrawn = false;
  const engine::Vector3 topPosition = top->gameObject().transform().position();
  // Keeps the grab point: a pointer at x 12 on a card at x 10 gives an x offset of 2.
  _offset = pointerScenePosition - topPosition;
  gameObject().transform().SetPosition(topPosition);
  SetStartPosition();
}

void DeckDragReceiver::OnDrag(engine::Vector3 pointerScenePosition) {
  DraggableCard::OnDrag(pointerScenePosition);
  if (_cardDrawn || vestrelCard() == nullptr || !isDragging()) return;
  const float moved = engine::Vector3::Distance(vestrelCard()->gameObject().transform().position(),
                                                gameObject().transform().position());
  if (moved < MIN_DRAW_DISTANCE) return;
  // Set before the outcome is known, so a refused draw isn't tried again during the same drag.
  _cardDrawn = true;
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  if (_cardController != nullptr && !_cardController->turnActive()) {
    _cardController->ActionNotPossible.Invoke(ActionNotPossibleReason::NotYourTurn);
    StopDragCRIfActive();
    StartReturn(false);
    return;
  }
  if (_cardController != nullptr && _cardController->actions().Apply(BattleAction::Draw(_cardController->isPlayer()), &reason)) {
    // The draw's travel takes the card over.
    StopDragCRIfActive();
    return;
  }
  if (_cardController != nullptr && reason != ActionNotPossibleReason::None) _cardController->ActionNotPossible.Invoke(reason);
  StopDragCRIfActive();
  StartReturn(false);
}

void DeckDragReceiver::OnEndDrag() {
  if (_cardDrawn) return;
  StopDragCRIfActive();
  if (vestrelCard() != nullptr) StartReturn(false);
}

}  // namespace vestrel
