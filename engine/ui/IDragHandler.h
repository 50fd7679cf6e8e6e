#pragma once

namespace engine {

class PointerEventData;

// Receives every pointer move of a drag that began on this object.
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
