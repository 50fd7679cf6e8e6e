#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class ScrollView;
}  // namespace engine

namespace vestrel {

// Keeps the home map picture filling the view's height at its own shape, however the screen is
// shaped, and the sideways scroll limits fitted to it; the first fit shows the map's middle.
class HomeMapView : public engine::Component {
public:
  // mapAspect: the map's width / height.
  void Setup(engine::ScrollView* scrollView, engine::RectTransform* map, float mapAspect);
  void Fit();

protected:
  void LateUpdate() override;

private:
  engine::Ref<engine::ScrollView> _scrollView;
  engine::Ref<engine::GameObject> _map;
  float _mapAspect = 1.0f;
  engine::Vector2 _fittedViewSize{-1.0f, -1.0f};
  float _scrollFraction = 0.5f;
};

}  // namespace vestrel
