#pragma once

#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when tapped (or submitted) while usable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(PointerEventData& eventData) override;

private:
  void Press();
};

}  // namespace engine
