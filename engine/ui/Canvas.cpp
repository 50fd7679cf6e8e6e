/*
 * Sizes a root overlay canvas to the output and converts points between the screen and the canvas
 * rect. ApplyScreen stores the screen size that the scale factor and both conversions read later,
 * so it has to run before their results mean anything. Render mode and camera are taken from the
 * outermost enabled canvas, found by walking up the parents on each call, so enabling or
 * reparenting a canvas takes effect without any cache to refresh.
 */
#include "engine/ui/Canvas.h"

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

void Canvas::Awake() { gameObject().EnsureRectTransform(); }

void Canvas::RemapReferences(const CloneMap& map) { map.Remap(_worldCamera); }

Camera2D* Canvas::worldCamera() const { return _worldCamera.get(); }

void Canvas::SetWorldCamera(Camera2D* camera) {
  _worldCamera = camera;
  // Lets the missing-camera warning be logged again after the camera is set, even to null.
  _reportedNoCamera = false;
}

std::optional<ScreenMapping> Canvas::CameraMapping() const {
  const Canvas* root = this;
  for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    // The walk goes on to the top instead of stopping at the first hit, so the last enabled canvas
    // found is the outermost one.
    if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
  }
  if (root->_renderMode != RenderMode::CameraSpace) return std::nullopt;
  const Camera2D* camera = root->_worldCamera.get();
  if (camera == nullptr) {
    if (!root->_reportedNoCamera) {
      spdlog::warn("Canvas '{}': in camera space without a camera, drawn as an overlay", root->gameObject().name());
      root->_reportedNoCamera = true;
    }
    return std::nullopt;
  }
  return camera->OverlayToScreen(_screenSize);
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
      // A nested canvas takes its root's factor, and its own scaler and _scaleFactor are not
      // consulted. The recursion is one level deep, because a root skips this loop.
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
  // Undoes the camera first, since the rect conversion works on overlay pixels;
  // CanvasToScreenPoint applies the same steps in reverse order.
  if (const auto mapping = CameraMapping()) screen = mapping->Invert(screen);
  const RectTransform* rt = rectTransform();
  const float h = _screenSize.y;
  if (rt == nullptr) return UIGeometry::ScreenToWorld(screen, h);
  // When no local point can be found the result is (0, 0), which a caller can't tell from a real
  // hit on the origin.
  return UIGeometry::ScreenPointToLocalPoint(*rt, screen, h).value_or(Vector2{0.0f, 0.0f});
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
  const RectTransform* rt = rectTransform();
  const Vector3 world = rt != nullptr ? rt->TransformPoint(Vector3{canvasPoint}) : Vector3{canvasPoint};
  const Vector2 overlay = UIGeometry::WorldToScreen(world, _screenSize.y);
  const auto mapping = CameraMapping();
  return mapping ? mapping->Apply(overlay) : overlay;
}

void Canvas::ApplyScreen(Vector2 screenSize) {
  // Stored before the early return, so nested and camera-space canvases can convert points too,
  // and before scaleFactor(), whose scaler reads it.
  _screenSize = screenSize;
  // Camera-space canvases keep the world layout they were given.
  if (!isRootCanvas() || _renderMode == RenderMode::CameraSpace) return;
  RectTransform& rt = gameObject().EnsureRectTransform();
  const float scale = scaleFactor();
  // The size is in canvas units but the centre is in pixels, because the rect's own scale makes up
  // the difference: a 1080x1920 screen at scale 2 gives a 540x960 rect centred at (540, 960).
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
    // Under a parent, the anchored position would be relative to that parent, so the world
    // position is set instead.
    rt.SetPosition(Vector3{centre});
  }
}

}  // namespace engine
