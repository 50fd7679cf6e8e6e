#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point. Hits are ordered topmost first.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector2 screenPosition;   // output pixels, origin top left
  int sortingOrder = 0;     // of the canvas the graphic is drawn in
  int index = 0;            // place in the ordered hit list

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
