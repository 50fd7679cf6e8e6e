/*
 * Remembers where a press began and, on release, lets SwipeGesture::Classify choose between
 * SwipeLeft, SwipeRight and no action.
 */
#include "game/ui/general/SwipeDetector.h"

#include "engine/ui/PointerEventData.h"

namespace vestrel {

void SwipeDetector::OnMouseDown(float pointerX) { startXpos = pointerX; }

void SwipeDetector::OnMouseUp(float pointerX) {
  switch (engine::SwipeGesture::Classify(startXpos, pointerX, minXdifference)) {
    case engine::SwipeGesture::Direction::Left:
      SwipeLeft.Invoke();
      break;
    case engine::SwipeGesture::Direction::Right:
      SwipeRight.Invoke();
      break;
    case engine::SwipeGesture::Direction::None:
      break;
  }
}

// Both input paths meet in OnMouseDown and OnMouseUp; only x is passed on, so vertical movement
// has no effect.
void SwipeDetector::OnPointerDown(engine::PointerEventData& eventData) { OnMouseDown(eventData.position.x); }
void SwipeDetector::OnPointerUp(engine::PointerEventData& eventData) { OnMouseUp(eventData.position.x); }

}  // namespace vestrel
