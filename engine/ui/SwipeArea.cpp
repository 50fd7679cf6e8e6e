/*
 * Measures a press and its release along x and fires the left or right callback, or can hand on a
 * tap when the travel was too short. OnPointerDown starts _gesture and OnPointerUp ends it, both
 * reading x through PointerX.
 */
#include "engine/ui/SwipeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace engine {

void SwipeArea::Awake() { gameObject().EnsureRectTransform(); }

bool SwipeArea::PointerX(const PointerEventData& eventData, float& x) const {
  const UISystem* ui = UISystem::For(*this);
  if (ui == nullptr) return false;
  const GameObject* parent = gameObject().parent();
  const RectTransform* space = parent != nullptr ? parent->rectTransform() : nullptr;
  // Without a parent rect there is no local space, so the raw screen x is used.
  if (space == nullptr) {
    x = eventData.position.x;
    return true;
  }
  const auto local = ui->ScreenPointToLocal(*space, eventData.position);
  if (!local) return false;
  x = local->x;
  return true;
}

void SwipeArea::OnPointerDown(PointerEventData& eventData) {
  float x = 0.0f;
  if (PointerX(eventData, x)) _gesture.Begin(x);
}

void SwipeArea::OnPointerUp(PointerEventData& eventData) {
  float x = 0.0f;
  if (!_gesture.isActive() || !PointerX(eventData, x)) return;
  // With a minimum of 100, a press at 300 released at 180 is Left; released at 200 it is None.
  switch (_gesture.End(x)) {
    case SwipeGesture::Direction::Left: onSwipeLeft.Invoke(); return;
    case SwipeGesture::Direction::Right: onSwipeRight.Invoke(); return;
    case SwipeGesture::Direction::None: break;
  }
  if (!_passTapsThrough) return;
  if (UISystem* ui = UISystem::For(*this)) ui->PassTapThrough(GetComponent<Graphic>(), eventData.position);
}

}  // namespace engine
