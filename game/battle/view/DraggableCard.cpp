/*
 * Moves a card view by hover, drag and return, and plays it on a fitting drop. The three routines
 * write the same transform, so the pointer handlers stop one before starting another:
 * OnPointerEnter starts the rise, OnBeginDrag replaces it with the follow, and OnEndDrag stops
 * that and either plays the card through TrySetOnField or starts the return. SetStartPosition must
 * have noted the rest place beforehand, because both rise and return are measured from it.
 */
#include "game/battle/view/DraggableCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

namespace {

// Does not clamp t; the callers pass 0 to 1. Angles are blended per component without wrapping at
// 360: half way from -10 to 0 is -5.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }

float Distance(const VestrelCard* a, const VestrelCard* b) {
  return engine::Vector3::Distance(a->gameObject().transform().position(), b->gameObject().transform().position());
}

}  // namespace

void DraggableCard::SetStartPosition() {
  if (_vestrelCard == nullptr) return;
  const engine::Transform& transform = _vestrelCard->gameObject().transform();
  _startLocPos = transform.localPosition();
  _startRotation = transform.localEulerAngles();
}

void DraggableCard::OnClick() {
  if (isDragging() || isReturning() || _vestrelCard == nullptr) return;
  _vestrelCard->Click();
}

void DraggableCard::OnPointerEnter(float pointerAboveSlot, float maxRise) {
  // Set ahead of the guards, so the flag follows the pointer even when no rise starts; IE_Extend
  // runs for as long as it holds.
  _pointerOverCard = true;
  if (isDragging() || isExtending() || _disabledForTutorial || _vestrelCard == nullptr) return;
  // A return begun by the pointer leaving may be broken off by coming back, but one begun after a
  // drop runs to its end.
  if ((_hand && _hand->anyDragCRBusy()) || (isReturning() && !_returnIsInterruptable)) return;
  if (pointerAboveSlot < MIN_EXTEND_Y_DIFFERENCE) return;
  if (_returnCR.IsRunning()) StopRoutine(_returnCR);
  // A maxRise of 90 gives 90, 400 is cut to 150 and a negative one becomes 0.
  _extendOffset = std::clamp(maxRise, 0.0f, EXTEND_OFFSET_Y);
  _extendCR = StartRoutine(IE_Extend());
}

void DraggableCard::OnPointerExit() {
  _pointerOverCard = false;
  if (isDragging() || isReturning() || _disabledForTutorial || _vestrelCard == nullptr) return;
  if (_extendCR.IsRunning()) StopRoutine(_extendCR);
  StartReturn(true);
}

engine::Routine DraggableCard::IE_Extend() {
  engine::Transform& transform = _vestrelCard->gameObject().transform();
  const engine::Vector3 target = _startLocPos + engine::Vector3{0.0f, _extendOffset, 0.0f};
  double elapsed = 0.0;
  // Reaching the target does not end the loop. The routine keeps running while the card is
  // hovered, so isExtending stays true and a repeated OnPointerEnter starts no second rise.
  while (_pointerOverCard && !(_hand && _hand->anyDragCRBusy())) {
    const float dt = static_cast<float>(time().unscaledDeltaTime());
    elapsed += dt;
    transform.SetLocalPosition(engine::Vector3::MoveTowards(transform.localPosition(), target, DRAG_SPEED * dt));
    const float turned = std::clamp(static_cast<float>(elapsed / ROTATE_TIME), 0.0f, 1.0f);
    transform.SetLocalEulerAngles(Lerp(_startRotation, engine::Vector3::Zero(), turned));
    co_await engine::NextFrame{};
  }
}

void DraggableCard::OnBeginDrag(engine::Vector3 pointerScenePosition) {
  if (isDragging() || isReturning() || _disabledForTutorial || _vestrelCard == nullptr) return;
  _pointer = pointerScenePosition;
  if (_extendCR.IsRunning()) StopRoutine(_extendCR);
  _dragCR = StartRoutine(IE_Drag());
  // Paired with the decrease in StopDragCRIfActive. IE_Drag has no end of its own, so a drag has
  // to be ended through that method or the hand's count stays raised and holds back hovering.
  if (_hand) _hand->IncreaseDragCRsBusyCounter();
}

void DraggableCard::OnDrag(engine::Vector3 pointerScenePosition) { _pointer = pointerScenePosition; }

void DraggableCard::OnEndDrag() {
  if (_disabledForTutorial) return;
  // Read before the stop, which resets the handle; a release without a running drag must neither
  // play the card nor send it back.
  const bool wasDragging = isDragging();
  StopDragCRIfActive();
  if (wasDragging && !TrySetOnField()) StartReturn(false);
}

void DraggableCard::StopDragCRIfActive() {
  // Makes repeated calls harmless to the count: the hand is told once per drag, however many paths
  // call this.
  if (!_dragCR.IsRunning()) return;
  StopRoutine(_dragCR);
  _dragCR.Reset();
  if (_hand) _hand->DecreaseDragCRsBusyCounter();
}

engine::Routine DraggableCard::IE_Drag() {
  engine::Transform& transform = _vestrelCard->gameObject().transform();
  const engine::Vector3 fromRotation = transform.localEulerAngles();
  double elapsed = 0.0;
  while (true) {
    const float dt = static_cast<float>(time().unscaledDeltaTime());
    elapsed += dt;
    // Works in scene position, unlike the rise and return, which use local position. The step is
    // limited by DRAG_SPEED * dt, so the card may trail a fast pointer.
    transform.SetPosition(engine::Vector3::MoveTowards(transform.position(), _pointer - _offset, DRAG_SPEED * dt));
    const float turned = std::clamp(static_cast<float>(elapsed / ROTATE_TIME), 0.0f, 1.0f);
    transform.SetLocalEulerAngles(Lerp(fromRotation, engine::Vector3::Zero(), turned));
    co_await engine::NextFrame{};
  }
}

void DraggableCard::StartReturn(bool interruptable) {
  if (_returnCR.IsRunning()) StopRoutine(_returnCR);
  _returnIsInterruptable = interruptable;
  _returnCR = StartRoutine(IE_Return());
}

engine::Routine DraggableCard::IE_Return() {
  engine::Transform& transform = _vestrelCard->gameObject().transform();
  const engine::Vector3 fromPosition = transform.localPosition();
  const engine::Vector3 fromRotation = transform.localEulerAngles();
  // The minimum decides for ordinary distances: 700 units at 140000 per second would take 0.005 s,
  // so the return lasts 0.2 s. Distances above 28000 take longer.
  const float returnTime =
      std::max(engine::Vector3::Distance(fromPosition, _startLocPos) / RETURN_SPEED, MIN_RETURN_TIME);
  double elapsed = 0.0;
  while (true) {
    const float share = std::clamp(static_cast<float>(elapsed / returnTime), 0.0f, 1.0f);
    transform.SetLocalPosition(Lerp(fromPosition, _startLocPos, share));
    transform.SetLocalEulerAngles(Lerp(fromRotation, _startRotation, share));
    // Tested after the move, so the last pass has a share of exactly 1 and the card lands on its
    // rest place whatever the frame times were.
    if (elapsed >= returnTime) co_return;
    co_await engine::NextFrame{};
    elapsed += time().unscaledDeltaTime();
  }
}

// Counts occupied slots and places of other card kinds too, since it decides whether a refusal is
// explained, not whether the card fits. The limit is exclusive: 0.89 is near, 0.9 is not.
bool DraggableCard::NearAnyPlace(const Field& field) const {
  for (const FieldCard* slot : field.creatureFieldCards()) {
    if (Distance(slot->vestrelCard(), _vestrelCard) < MIN_FIELD_DISTANCE) return true;
  }
  return Distance(field.spellFieldCard()->vestrelCard(), _vestrelCard) < MIN_FIELD_DISTANCE ||
         Distance(field.counterFieldCard()->vestrelCard(), _vestrelCard) < MIN_FIELD_DISTANCE;
}

// Returns true when the play action was applied; on false OnEndDrag sends the card back. Whether
// the card may be played and whether it lies near a fitting free slot are found separately,
// because the reason is shown even for a wrong place on the board, while a playable card dropped
// there returns silently.
bool DraggableCard::TrySetOnField() {
  if (_cardController == nullptr || _vestrelCard == nullptr || _vestrelCard->cardSO() == nullptr) return false;
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  bool playable = _cardController->IsPlayable(*_vestrelCard, reason);
  if (!_cardController->turnActive()) {
    // Nothing is played out of turn, whatever the card could do then.
    playable = false;
    reason = ActionNotPossibleReason::NotYourTurn;
  }
  Field* field = _cardController->allyField();
  bool nearSlot = false;
  switch (_vestrelCard->cardSO()->cardType()) {
    case CardType::Creature:
      for (FieldCard* slot : field->creatureFieldCards()) {
        if (slot->cardData() == nullptr && Distance(slot->vestrelCard(), _vestrelCard) < MIN_FIELD_DISTANCE) {
          nearSlot = true;
          break;
        }
      }
      break;
    case CardType::Spell:
      nearSlot = Distance(field->spellFieldCard()->vestrelCard(), _vestrelCard) < MIN_FIELD_DISTANCE;
      break;
    case CardType::Counter:
      // A second counter is refused without a word.
      nearSlot = !field->HasCounter() && Distance(field->counterFieldCard()->vestrelCard(), _vestrelCard) < MIN_FIELD_DISTANCE;
      break;
    default:
      break;
  }
  if (!nearSlot) {
    // Dropped on another place of the board: a card that cannot be played now says why.
    if (!playable && reason != ActionNotPossibleReason::None && NearAnyPlace(*field)) {
      _cardController->ActionNotPossible.Invoke(reason);
    }
    return false;
  }
  if (!playable) {
    _cardController->ActionNotPossible.Invoke(reason);
    return false;
  }
  return _cardController->actions().Apply(_cardController->PlayAction(*_vestrelCard));
}

}  // namespace vestrel
