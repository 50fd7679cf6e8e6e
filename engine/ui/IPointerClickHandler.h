#pragma once

namespace engine {

class PointerEventData;

// Receives a press and release on the same object, unless a drag began in between.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
