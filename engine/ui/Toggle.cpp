/*
 * Keeps an on/off value and the checkmark that mirrors it. Clicks and submits both go through
 * SetIsOn, which stores the value and updates the checkmark before raising the event, so listeners
 * find the new state in place.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  // Points a cloned toggle at its own checkmark instead of the source's.
  map.Remap(_graphic);
}

void Toggle::SetIsOn(bool value) {
  if (_isOn == value) return;
  _isOn = value;
  ShowCheckmark();
  onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  _isOn = value;
  ShowCheckmark();
}

void Toggle::SetGraphic(Graphic* checkmark) {
  _graphic = checkmark;
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (Graphic* g = _graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine
