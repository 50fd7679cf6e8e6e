/*
 * Turns a swipe on the deck into a draw action. SetVestrelCard has to come first on a press, since
 * it lays the grip that the base class then drags. OnDrag measures how far the grip has travelled
 * and tries the draw once the threshold is reached. The receiver's own transform is put at the
 * starting point as the mark for that measure.
 */
#include "game/battle/view/DeckDragReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

void DeckDragReceiver::Setup(CardStack* deck, Hand* playerHand, CardController* cardController) {
  _deck = deck;
  SetHand(playerHand);
  SetCardController(cardController);
}

void DeckDragReceiver::SetVestrelCard(engine::Vector3 pointerScenePosition) {
  if (_deck == nullptr || _deck->empty()) return;
  // The pile has no view per card: the swipe moves a grip of the receiver's own, laid on the
  // deck's top place (made at the first swipe, so a battle without a window has none).
  if (_grip.get() == nullptr) {
    engine::GameObject* grip = _deck->gameObject().scene().CreateGameObject("Deck Grip", &_deck->gameObject());
    grip->SetActive(false);
    _grip = engine::Ref<VestrelCard>(grip->AddComponent<VestrelCard>());
  }
  VestrelCard* top = _grip.get();
  engine::Transform& transform = top->gameObject().transform();
  // The last index is the top place; the empty check above keeps it from becoming -1.
  transform.SetLocalPosition(_deck->LocalPlace(_deck->cardCount() - 1));
  transform.SetLocalEulerAngles(engine::Vector3::Zero());
  DraggableCard::Setup(top);
  _cardDrawn = false;
  const engine::Vector3 topPosition = transform.position();
  // Keeps the gap between pointer and card, so the grip does not jump to the pointer: pressed 0.1
  // to the right of its origin, it follows 0.1 to the left of the pointer.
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
  // Set before the outcome is known, so a refused draw is not tried again on further moves of the
  // same press, and OnEndDrag leaves the return started here alone.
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
  // The drag must stop before the return starts, because both routines write the grip's transform.
  StopDragCRIfActive();
  StartReturn(false);
}

void DeckDragReceiver::OnEndDrag() {
  if (_cardDrawn) return;
  StopDragCRIfActive();
  if (vestrelCard() != nullptr) StartReturn(false);
}

}  // namespace vestrel
