#pragma once

namespace engine {

class PointerEventData;

// Receives the press of the pointer on this object or a child without a down handler of its own.
class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
