#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// The state of the pointer handed to every pointer event. Positions are output pixels (origin top
// left, y down), the space the input reports.
class PointerEventData {
public:
  Vector2 position;
  Vector2 delta;              // movement since the last frame
  Vector2 pressPosition;      // where the current press began
  RaycastResult pointerCurrentRaycast;   // topmost hit under the pointer now
  RaycastResult pointerPressRaycast;     // topmost hit when the press began

  Ref<GameObject> pointerEnter;      // deepest object the pointer is over
  Ref<GameObject> pointerPress;      // object that received the press (or will get the click)
  Ref<GameObject> rawPointerPress;   // object hit by the press, handler or not
  Ref<GameObject> pointerDrag;       // object that gets the drag events of this press
  bool eligibleForClick = false;     // cleared once a drag begins
  bool dragging = false;
  int clickCount = 0;
  double clickTime = 0.0;            // unscaled time of the last click

  // Set by a handler to say it dealt with the event (informational; dispatch stops at the first
  // object with a handler anyway).
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
