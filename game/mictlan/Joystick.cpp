/*
 * Turns a drag into a knob offset, four marker colours and movement requests for the pawn. Show
 * fixes the point the drag is measured from, UpdateHandlePosition recomputes everything for a new
 * pointer position, and Hide ends the drag and withdraws the request. Pointer updates outside Show
 * and Hide are ignored.
 */
#include "game/mictlan/Joystick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/mictlan/Pawn.h"

namespace vestrel {

MovementDirection Joystick::GetMovementDirection(float angleDegrees) {
  // Each sector takes its clockwise boundary: [−45, 45) right, [45, 135) up, [−135, −45) down.
  if (angleDegrees >= -45.0f && angleDegrees < 45.0f) return MovementDirection::Right;
  if (angleDegrees >= 45.0f && angleDegrees < 135.0f) return MovementDirection::Up;
  // Left spans the seam of the signed range, so it needs two tests: 170 and -170 degrees both land
  // here.
  if (angleDegrees >= 135.0f || angleDegrees < -135.0f) return MovementDirection::Left;
  return MovementDirection::Down;  // [−135, −45)
}

void Joystick::Show(engine::Vector2 pointerPosition) {
  _startPosition = pointerPosition;
  _handlePosition = {};
  _markerColors.fill(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  _shown = true;
}

void Joystick::Hide() {
  if (_pawn != nullptr) _pawn->StopMovementRequest();
  _shown = false;
  _lastDirection = MovementDirection::None;
}

void Joystick::UpdateHandlePosition(engine::Vector2 pointerPosition) {
  if (!_shown) return;
  const engine::Vector2 d = pointerPosition - _startPosition;
  const float length = d.magnitude();
  // A pointer exactly on the start point has no direction. Angle 0 stands in, and with a pull of 0
  // the markers stay transparent and no movement is requested.
  const float angle = length > 0.0f ? std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0.0f;
  const float magnitude = std::min(length, MAX_MAGNITUDE);
  const float radians = angle * std::numbers::pi_v<float> / 180.0f;
  _handlePosition = {std::cos(radians) * magnitude, std::sin(radians) * magnitude};
  const MovementDirection direction = GetMovementDirection(angle);
  _lastDirection = direction;
  SetMarkerColors(direction, magnitude);
  // A drag of (30, 40) has length 50 and an angle of about 53 degrees: up at full pull, so the
  // pawn is asked. A drag of (20, 0) gives 0.4 and only tints the right marker.
  if (magnitude / MAX_MAGNITUDE >= MOVE_PAWN_THRESHOLD && _pawn != nullptr) {
    _pawn->RequestMovement(direction);
  }
}

void Joystick::SetMarkerColors(MovementDirection movementDirection, float magnitude) {
  _markerColors.fill(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  int index = -1;
  switch (movementDirection) {
    case MovementDirection::Right: index = 0; break;
    case MovementDirection::Up: index = 1; break;
    case MovementDirection::Left: index = 2; break;
    case MovementDirection::Down: index = 3; break;
    case MovementDirection::None: break;
  }
  if (index >= 0) {
    engine::Color color = MARKER_COLOR;
    color.a = std::clamp(magnitude / MAX_MAGNITUDE, 0.0f, 1.0f);
    _markerColors[static_cast<std::size_t>(index)] = color;
  }
}

}  // namespace vestrel
