/*
 * Maps between world space, with y up, and screen pixels, with y down, for a 2D camera placed by
 * its transform. The setters refuse values that would break the later divisions and keep the
 * previous ones. PixelViewport and PixelsPerUnit give the screen area and the scale, and the other
 * conversions are built on these two, so they agree with each other.
 */
#include "engine/render/Camera2D.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void Camera2D::SetOrthographicSize(float size) {
  // The negated test also catches NaN, and isfinite catches infinity.
  if (!(size > 0.0f) || !std::isfinite(size)) {
    spdlog::warn("Camera2D '{}': orthographic size {} ignored, it must be above 0", gameObject().name(), size);
    return;
  }
  _orthographicSize = size;
}

void Camera2D::SetZoom(float zoom) {
  if (!(zoom > 0.0f) || !std::isfinite(zoom)) {
    spdlog::warn("Camera2D '{}': zoom {} ignored, it must be above 0", gameObject().name(), zoom);
    return;
  }
  _zoom = zoom;
}

void Camera2D::SetViewport(const Rect& normalized) {
  if (!(normalized.width > 0.0f) || !(normalized.height > 0.0f)) {
    spdlog::warn("Camera2D '{}': empty viewport ignored", gameObject().name());
    return;
  }
  _viewport = normalized;
}

Vector2 Camera2D::position() const {
  const Vector3 p = transform().position();
  return Vector2{p.x, p.y};
}

void Camera2D::SetPosition(Vector2 world) {
  const Vector3 p = transform().position();
  // Keeps the depth and moves only x and y.
  transform().SetPosition(Vector3{world.x, world.y, p.z});
}

Rect Camera2D::PixelViewport(Vector2 screenSize) const {
  return Rect{_viewport.x * screenSize.x, _viewport.y * screenSize.y, _viewport.width * screenSize.x,
              _viewport.height * screenSize.y};
}

float Camera2D::PixelsPerUnit(Vector2 screenSize) const {
  const float height = PixelViewport(screenSize).height;
  // The orthographic size is half the visible height at zoom 1. Size 5 at zoom 2 shows 5 units, so
  // a viewport 1000 pixels high gives 200 pixels a unit.
  const float visible = 2.0f * _orthographicSize / _zoom;
  // Falls back to 1 for a screen without height, since callers divide by this.
  return height > 0.0f && visible > 0.0f ? height / visible : 1.0f;
}

Rect Camera2D::VisibleWorldRect(Vector2 screenSize) const {
  const Rect vp = PixelViewport(screenSize);
  const float ppu = PixelsPerUnit(screenSize);
  const Vector2 size{vp.width / ppu, vp.height / ppu};
  const Vector2 centre = position();
  return Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Vector2 Camera2D::WorldToScreen(Vector3 world, Vector2 screenSize) const {
  const Rect vp = PixelViewport(screenSize);
  const float ppu = PixelsPerUnit(screenSize);
  const Vector2 centre = position();
  return Vector2{vp.center().x + (world.x - centre.x) * ppu, vp.center().y - (world.y - centre.y) * ppu};
}

// The inverse of WorldToScreen for x and y; the two must change together.
Vector2 Camera2D::ScreenToWorld(Vector2 screen, Vector2 screenSize) const {
  const Rect vp = PixelViewport(screenSize);
  const float ppu = PixelsPerUnit(screenSize);
  const Vector2 centre = position();
  return Vector2{centre.x + (screen.x - vp.center().x) / ppu, centre.y - (screen.y - vp.center().y) / ppu};
}

ScreenMapping Camera2D::OverlayToScreen(Vector2 screenSize) const {
  // Overlay pixel p = (w.x, H - w.y); the camera shows w at (cx + (w.x - px) k, cy - (w.y - py) k).
  const Rect vp = PixelViewport(screenSize);
  const float k = PixelsPerUnit(screenSize);
  const Vector2 centre = position();
  ScreenMapping mapping;
  mapping.scale = k;
  // Putting w.y = H - p.y into the formula leaves p * k plus this offset. On a 1600 x 1000 screen
  // with a full viewport, a camera at (800, 500) and k = 2, it is (-800, -500), so the centre
  // pixel stays in place.
  mapping.offset = Vector2{vp.center().x - centre.x * k, vp.center().y - (screenSize.y - centre.y) * k};
  return mapping;
}

}  // namespace engine
