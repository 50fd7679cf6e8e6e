#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace vestrel {

class Joystick;

// The maze's drag area: a drag shows the joystick where it starts and steers it; lifting the
// finger hides it.
class DragReceiver : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
  void Setup(Joystick* joystick) { _joystick = joystick; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

private:
  Joystick* _joystick = nullptr;
  engine::Vector2 _pressPosition;
};

}  // namespace vestrel
