/*
 * Gives drawable UI elements their shared basics: finding their canvas, projecting their rect to
 * screen pixels, hit testing and final colour. Raycast tests the same projected corners that
 * ScreenCorners reports.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void Graphic::Awake() { gameObject().EnsureRectTransform(); }

Canvas* Graphic::canvas() const {
  for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    // A disabled canvas is passed over and the search goes on upward.
    if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled()) return c;
  }
  return nullptr;
}

Vector2 Graphic::LocalToScreen(Vector2 local, float screenHeight) const {
  return UIGeometry::WorldToScreen(transform().TransformPoint(Vector3{local}), screenHeight);
}

std::array<Vector2, 4> Graphic::ScreenCorners(float screenHeight) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) {
    // Without a rect the four corners collapse into one point; Raycast refuses such a graphic
    // beforehand.
    const Vector2 p = UIGeometry::WorldToScreen(transform().position(), screenHeight);
    return {p, p, p, p};
  }
  const Rect r = rt->rect();
  return {LocalToScreen({r.xMin(), r.yMax()}, screenHeight), LocalToScreen({r.xMax(), r.yMax()}, screenHeight),
          LocalToScreen({r.xMax(), r.yMin()}, screenHeight), LocalToScreen({r.xMin(), r.yMin()}, screenHeight)};
}

bool Graphic::Raycast(Vector2 screenPoint, float screenHeight) const {
  if (rectTransform() == nullptr) return false;
  return UIGeometry::QuadContains(ScreenCorners(screenHeight), screenPoint);
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = _color * _tint;
  // Alphas multiply: colour, tint and group at 0.5 each give 0.125.
  c.a *= groupAlpha;
  return c;
}

}  // namespace engine
