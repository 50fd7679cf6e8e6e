#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SwipeGesture.h"

namespace vestrel {

// Turns a sideways swipe over its object into a left or right action: a press and a release more
// than minXdifference apart. Fed by the pointer events of its object, or by its owner's hit test
// through OnMouseDown / OnMouseUp.
class SwipeDetector : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SwipeDetector>(*this); }

  void OnMouseDown(float pointerX);
  void OnMouseUp(float pointerX);
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  float minXdifference = engine::SwipeGesture::DEFAULT_MIN_DISTANCE;
  float startXpos = 0.0f;
  engine::Callback<> SwipeLeft;
  engine::Callback<> SwipeRight;
};

}  // namespace vestrel
