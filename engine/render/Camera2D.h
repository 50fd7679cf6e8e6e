#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

// An orthographic 2D camera: it looks at the world from its object's position (x, y), shows
// 2 x orthographicSize / zoom world units of height in its viewport, and keeps world units square.
// Canvases in camera space (the battle board) draw and take hits through it, and game code turns
// pointer positions into world positions with ScreenToWorld. Screen: output pixels, origin top
// left, y down; world: y up. Rotation of the camera's object is not taken into account.
class Camera2D : public Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera2D>(*this); }

  // Half the visible height in world units at zoom 1.
  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size);
  // Above 1 shows less of the world, larger.
  float zoom() const { return _zoom; }
  void SetZoom(float zoom);
  // Part of the output it draws into, in fractions (x, y from the top left, width, height).
  const Rect& viewport() const { return _viewport; }
  void SetViewport(const Rect& normalized);

  Vector2 position() const;
  void SetPosition(Vector2 world);

  // Output pixels per world unit on a screen of this size.
  float PixelsPerUnit(Vector2 screenSize) const;
  // The viewport in output pixels.
  Rect PixelViewport(Vector2 screenSize) const;
  // The world area the camera shows (x, y: its bottom-left corner).
  Rect VisibleWorldRect(Vector2 screenSize) const;

  Vector2 WorldToScreen(Vector3 world, Vector2 screenSize) const;
  Vector2 ScreenToWorld(Vector2 screen, Vector2 screenSize) const;

  // The map from the overlay picture of a world-unit layout (world point w drawn at (w.x,
  // H - w.y)) to where this camera shows it.
  ScreenMapping OverlayToScreen(Vector2 screenSize) const;

private:
  float _orthographicSize = 5.0f;
  float _zoom = 1.0f;
  Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
