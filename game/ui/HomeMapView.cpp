/*
 * Checks the view's size in every late update and lays the map out again only when that size has
 * changed. Each pass first notes the scroll position as a fraction, which a new layout turns back
 * into an offset.
 */
#include "game/ui/HomeMapView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace vestrel {

void HomeMapView::Setup(engine::ScrollView* scrollView, engine::RectTransform* map, float mapAspect) {
  _scrollView = scrollView;
  _map = map != nullptr ? &map->gameObject() : nullptr;
  _mapAspect = mapAspect;
}

void HomeMapView::LateUpdate() { Fit(); }

void HomeMapView::Fit() {
  engine::ScrollView* scroll = _scrollView.get();
  engine::GameObject* mapObject = _map.get();
  if (scroll == nullptr || mapObject == nullptr) return;
  const engine::RectTransform* view = scroll->rectTransform();
  engine::RectTransform* map = mapObject->rectTransform();
  if (view == nullptr || map == nullptr) return;
  const engine::Vector2 viewSize = view->size();
  if (viewSize.x <= 0.0f || viewSize.y <= 0.0f) return;
  // The map still has its old width here, so it is measured against the old view. A 3000 wide map
  // in a 1000 wide view at x = -500 gives 500 / 2000 = 0.25.
  const float oldOverflow = map->size().x - _fittedViewSize.x;
  // Where along the map the player looks, kept while the screen changes shape (the middle at first).
  if (_fittedViewSize.x > 0.0f && oldOverflow > 0.0f) {
    _scrollFraction = std::clamp(-map->anchoredPosition().x / oldOverflow, 0.0f, 1.0f);
  }
  if (viewSize.x == _fittedViewSize.x && viewSize.y == _fittedViewSize.y) return;
  _fittedViewSize = viewSize;
  // The map is never narrower than the view: at aspect 3, a 1000 x 500 view gives 1500, a 2000 x
  // 500 view gives 2000.
  const float width = std::max(viewSize.x, viewSize.y * _mapAspect);
  map->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  map->SetPivot({0.0f, 0.5f});
  map->SetSizeDelta({width, 0.0f});
  scroll->FitLimitsToContent();
  map->SetAnchoredPosition({-(width - viewSize.x) * _scrollFraction, 0.0f});
}

}  // namespace vestrel
