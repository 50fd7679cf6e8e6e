#pragma once

#include <array>
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;

// Conversions between the three spaces of the UI:
//  - screen: output pixels as the renderer and the input use them, origin top left, y down;
//  - world: the space overlay canvases are laid out in, also pixels but origin bottom left, y up
//    (so rect maths keeps y up);
//  - a rect's local space (canvas units below a scaled canvas).
class UIGeometry {
public:
  static Vector2 ScreenToWorld(Vector2 screen, float screenHeight) { return {screen.x, screenHeight - screen.y}; }
  static Vector2 WorldToScreen(Vector3 world, float screenHeight) { return {world.x, screenHeight - world.y}; }

  // The screen point in the rect's local space (on its plane); none when the rect is seen edge on.
  static std::optional<Vector2> ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, float screenHeight);

  // The screen-space box around a rect (its projected corners), origin top left, y down.
  static Rect ScreenBounds(const RectTransform& rect, float screenHeight);
  static Rect BoundsOf(const std::array<Vector2, 4>& points);

  // Whether a point lies in a convex quad given in either winding (edges count as inside).
  static bool QuadContains(const std::array<Vector2, 4>& quad, Vector2 point);
};

}  // namespace engine
