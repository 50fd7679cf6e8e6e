#pragma once

namespace engine {

class PointerEventData;

// Receives the release of a drag over this object (the object that was dragged is in the event).
class IDropHandler {
public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
