#pragma once

namespace engine {

class PointerEventData;

// Told when the pointer comes over this object or one of its children.
class IPointerEnterHandler {
public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
