#pragma once

namespace engine {

class PointerEventData;

// Receives the release of a press that this object received.
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
