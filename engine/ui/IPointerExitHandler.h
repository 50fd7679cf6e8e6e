#pragma once

namespace engine {

class PointerEventData;

// Told when the pointer is no longer over this object or any of its children.
class IPointerExitHandler {
public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
