/*
 * Hands the pointer and drag calls of one object to listeners elsewhere: each handler passes its
 * event data straight to the matching event and keeps no state. UiSwipeDetector finds or adds this
 * component on its image and binds to PointerDown and PointerUp.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"

namespace vestrel {

// Raises the pointer events of the surface it sits on, so a controller elsewhere can bind to a
// drag receiver's drag, end-drag, pointer-down and pointer-up.
class UiPointerEvents : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<UiPointerEvents>(*this); }

  // The data goes on by reference, so a listener works on the caller's own object and should not
  // hold on to it after the call.
  void OnPointerDown(engine::PointerEventData& eventData) override { PointerDown.Invoke(eventData); }
  void OnPointerUp(engine::PointerEventData& eventData) override { PointerUp.Invoke(eventData); }
  void OnBeginDrag(engine::PointerEventData& eventData) override { BeginDrag.Invoke(eventData); }
  void OnDrag(engine::PointerEventData& eventData) override { Drag.Invoke(eventData); }
  void OnEndDrag(engine::PointerEventData& eventData) override { EndDrag.Invoke(eventData); }

  // A listener can register under an owner key, as UiSwipeDetector does, and use that key to
  // remove its handler before adding it again.
  engine::Event<engine::PointerEventData&> PointerDown;
  engine::Event<engine::PointerEventData&> PointerUp;
  engine::Event<engine::PointerEventData&> BeginDrag;
  engine::Event<engine::PointerEventData&> Drag;
  engine::Event<engine::PointerEventData&> EndDrag;
};

}  // namespace vestrel
