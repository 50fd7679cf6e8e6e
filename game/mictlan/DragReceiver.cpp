#include "game/mictlan/DragReceiver.h"

#include "engine/ui/PointerEventData.h"
#include "game/mictlan/Joystick.h"

namespace vestrel {
namespace {

// The input's pixels run down the screen; the stick's angles count up from its right axis.
engine::Vector2 Upwards(engine::Vector2 position) { return {position.x, -position.y}; }

}  // namespace

void DragReceiver::OnPointerDown(engine::PointerEventData& eventData) { _pressPosition = Upwards(eventData.pressPosition); }

void DragReceiver::OnBeginDrag(engine::PointerEventData& eventData) {
  if (_joystick != nullptr && !_joystick->shown()) _joystick->Show(_pressPosition);
  OnDrag(eventData);
}

void DragReceiver::OnDrag(engine::PointerEventData& eventData) {
  if (_joystick != nullptr) _joystick->UpdateHandlePosition(Upwards(eventData.position));
}

void DragReceiver::OnPointerUp(engine::PointerEventData&) {
  if (_joystick != nullptr) _joystick->Hide();
}

}  // namespace vestrel
