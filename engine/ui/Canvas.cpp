#include "engine/ui/Canvas.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void Canvas::Awake() { gameObject().EnsureRectTransform(); }

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
      if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled() && c->isRootCanvas()) return c->scaleFactor();
    }
  }
  if (const auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
    return scaler->ComputeScaleFactor(_screenSize);
  }
  return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0.0f)) {
    spdlog::warn("Canvas: scale factor {} ignored, it must be above 0", factor);
    return;
  }
  _scaleFactor = factor;
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
  }
  return root;
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  const float h = _screenSize.y;
  if (rt == nullptr) return UIGeometry::ScreenToWorld(screen, h);
  return UIGeometry::ScreenPointToLocalPoint(*rt, screen, h).value_or(Vector2{0.0f, 0.0f});
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
  const RectTransform* rt = rectTransform();
  const Vector3 world = rt != nullptr ? rt->TransformPoint(Vector3{canvasPoint}) : Vector3{canvasPoint};
  return UIGeometry::WorldToScreen(world, _screenSize.y);
}

void Canvas::ApplyScreen(Vector2 screenSize) {
  _screenSize = screenSize;
  if (!isRootCanvas()) return;
  RectTransform& rt = gameObject().EnsureRectTransform();
  const float scale = scaleFactor();
  const Vector2 size = screenSize / scale;
  const Vector2 centre = screenSize * 0.5f;
  // Only touch what changed, so the transforms below stay cached between frames.
  if (rt.anchorMin() != Vector2{0.5f, 0.5f} || rt.anchorMax() != Vector2{0.5f, 0.5f}) {
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  }
  if (rt.pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
  if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
  if (rt.localScale() != Vector3{scale, scale, 1.0f}) rt.SetLocalScale(Vector3{scale, scale, 1.0f});
  if (rt.localEulerAngles() != Vector3{}) rt.SetLocalEulerAngles(Vector3{});
  if (gameObject().parent() == nullptr) {
    if (rt.anchoredPosition() != centre) rt.SetAnchoredPosition(centre);
  } else if (rt.position() != Vector3{centre}) {
    rt.SetPosition(Vector3{centre});
  }
}

}  // namespace engine
