#pragma once

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SwipeGesture.h"

namespace engine {

// A surface that turns a sideways swipe into a left or right action (a carousel, a pile to draw
// from). Distances are in the units of the area's parent (canvas units). With taps passed
// through, a press that was no swipe reaches the control under the surface.
class SwipeArea : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SwipeArea>(*this); }

  Callback<> onSwipeLeft;
  Callback<> onSwipeRight;

  SwipeGesture& gesture() { return _gesture; }
  bool passTapsThrough() const { return _passTapsThrough; }
  void SetPassTapsThrough(bool pass) { _passTapsThrough = pass; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

protected:
  void Awake() override;

private:
  bool PointerX(const PointerEventData& eventData, float& x) const;

  SwipeGesture _gesture;
  bool _passTapsThrough = false;
};

}  // namespace engine
