#pragma once

namespace engine {

class PointerEventData;

// Receives a submit: the press of a control by other means than a tap on it (a pass-through).
class ISubmitHandler {
public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(PointerEventData& eventData) = 0;
};

}  // namespace engine
