#pragma once

namespace engine {

class PointerEventData;

// Told once when a press on this object has moved beyond the drag threshold.
class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
