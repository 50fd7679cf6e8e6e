#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Vector3.h"
#include "engine/ui/SwipeGesture.h"

namespace engine {
class GameObject;
class Image;
class PointerEventData;
}  // namespace engine

namespace vestrel {

// A swipe over an interface surface, measured in canvas units (the surface's parent), that can
// pass a plain tap on to the control under the finger.
class UiSwipeDetector : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<UiSwipeDetector>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // The surface (given a UiPointerEvents); its object's rect is the detector's rect.
  void Setup(engine::Image* image, bool raycastAgain);

  void UiOnMouseDown(const engine::PointerEventData& eventData);
  void UiOnMouseUp(const engine::PointerEventData& eventData);
  void SetSize(float width);
  void SetPosition(engine::Vector3 position);

  float minXdifference = engine::SwipeGesture::DEFAULT_MIN_DISTANCE;
  engine::Callback<> SwipeLeft;
  engine::Callback<> SwipeRight;

protected:
  void OnEnable() override;

private:
  bool PointerX(const engine::PointerEventData& eventData, float& x) const;
  void Bind();

  engine::Ref<engine::GameObject> _rect;
  engine::Ref<engine::Image> _image;
  bool _raycastAgain = false;
  float _startXpos = 0.0f;
  bool _bound = false;
};

}  // namespace vestrel
