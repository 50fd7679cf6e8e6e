#pragma once

namespace engine {

class PointerEventData;

// Told when the pointer that dragged this object is released.
class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
