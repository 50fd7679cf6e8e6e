#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off control: a tap flips isOn and raises onValueChanged; the checkmark graphic is shown
// only while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
  void RemapReferences(const CloneMap& map) override;
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  Graphic* graphic() const { return _graphic.get(); }
  void SetGraphic(Graphic* checkmark);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(PointerEventData& eventData) override;

protected:
  void OnEnable() override;

private:
  void ShowCheckmark();

  bool _isOn = true;
  Ref<Graphic> _graphic;
};

}  // namespace engine
