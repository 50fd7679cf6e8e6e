#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace vestrel {

class CardController;
class Field;
class Hand;
class VestrelCard;

// One place of a hand: its card view, its rest place in the fan, and the drag that plays the card.
// Pointer positions come in scene space: the board's canvas turns the pointer's screen position
// into a scene position with its camera and hands it to OnBeginDrag / OnDrag. The card follows the
// pointer on real time (the battle speed does not slow it); dropped near a free slot that fits it,
// the card is played, else it returns to its rest place.
class DraggableCard : public engine::Component {
public:
  static constexpr float DRAG_SPEED = 2000.0f;
  static constexpr float RETURN_SPEED = 140000.0f;
  static constexpr float MIN_RETURN_TIME = 0.2f;
  static constexpr float ROTATE_TIME = 0.2f;
  static constexpr float MIN_FIELD_DISTANCE = 0.9f;
  static constexpr float MIN_EXTEND_Y_DIFFERENCE = 40.0f;
  static constexpr float CANVAS_PLANE_DISTANCE = 100.0f;
  static constexpr float EXTEND_OFFSET_Y = 150.0f;

  void Setup(VestrelCard* vestrelCard) { _vestrelCard = vestrelCard; }
  VestrelCard* vestrelCard() const { return _vestrelCard; }
  void SetHand(Hand* hand) { _hand = hand; }
  Hand* hand() const { return _hand; }
  void SetCardController(CardController* cardController) { _cardController = cardController; }
  // Notes the view's current local position and rotation as its rest place.
  void SetStartPosition();
  engine::Vector3 startLocPos() const { return _startLocPos; }
  engine::Vector3 startRotation() const { return _startRotation; }
  void DisableForTutorial(bool disable) { _disabledForTutorial = disable; }
  bool disabledForTutorial() const { return _disabledForTutorial; }

  bool isDragging() const { return _dragCR.IsRunning(); }
  bool isReturning() const { return _returnCR.IsRunning(); }
  bool isExtending() const { return _extendCR.IsRunning(); }

  // Hover: the card rises while the pointer is over it, unless the pointer is on its bottom edge
  // (pointerAboveSlot: the pointer's screen height above the slot, up positive).
  // pointerAboveSlot: how far above the card's resting bottom edge the pointer is; maxRise: how
  // far the card may rise and still lie under the pointer (the view's measure, in slot units).
  void OnPointerEnter(float pointerAboveSlot, float maxRise = EXTEND_OFFSET_Y);
  void OnPointerExit();

  // A tap opens the card's preview unless it is being dragged or returning.
  void OnClick();
  virtual void OnBeginDrag(engine::Vector3 pointerScenePosition);
  virtual void OnDrag(engine::Vector3 pointerScenePosition);
  virtual void OnEndDrag();
  void StopDragCRIfActive();
  // The drop test: plays the card when it lies near a free slot that fits it and may be played.
  bool TrySetOnField();

protected:
  void StartReturn(bool interruptable);
  engine::Vector3 _offset{};
  engine::Vector3 _pointer{};
  CardController* _cardController = nullptr;
  Hand* _hand = nullptr;

private:
  engine::Routine IE_Drag();
  engine::Routine IE_Return();
  engine::Routine IE_Extend();

  VestrelCard* _vestrelCard = nullptr;
  engine::Vector3 _startLocPos{};
  engine::Vector3 _startRotation{};
  bool _disabledForTutorial = false;
  bool _returnIsInterruptable = false;
  bool _pointerOverCard = false;
  engine::RoutineHandle _dragCR;
  engine::RoutineHandle _returnCR;
  // The dragged card lies near one of the side's places, whatever its kind.
  bool NearAnyPlace(const Field& field) const;
  engine::RoutineHandle _extendCR;
  float _extendOffset = EXTEND_OFFSET_Y;
};

}  // namespace vestrel
