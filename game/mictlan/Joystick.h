#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/mictlan/MovementDirection.h"

namespace vestrel {

class Pawn;

// The on-screen stick shown where a drag starts: four sectors, a knob pulled at most maxMagnitude
// screen units, the pawn asked to move once the pull reaches movePawnThreshold of that. The knob
// and marker state is plain data a view draws.
class Joystick : public engine::Component {
public:
  static constexpr float MAX_MAGNITUDE = 50.0f;
  static constexpr float MOVE_PAWN_THRESHOLD = 0.5f;
  static constexpr engine::Color MARKER_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  void Setup(Pawn* pawn) { _pawn = pawn; }

  // The sector of a signed angle in degrees (counter-clockwise from the screen's right axis). An
  // angle exactly on a boundary goes to the sector counter-clockwise of it (45° is up, 135° left,
  // -135° down, -45° right), never to the opposite one.
  static MovementDirection GetMovementDirection(float angleDegrees);

  void Show(engine::Vector2 pointerPosition);
  void Hide();
  // One frame of the drag: the pointer where it is now.
  void UpdateHandlePosition(engine::Vector2 pointerPosition);
  void SetMarkerColors(MovementDirection movementDirection, float magnitude);

  bool shown() const { return _shown; }
  engine::Vector2 startPosition() const { return _startPosition; }
  engine::Vector2 handlePosition() const { return _handlePosition; }
  // Markers right, up, left, down.
  const std::array<engine::Color, 4>& markerColors() const { return _markerColors; }
  MovementDirection lastDirection() const { return _lastDirection; }

private:
  Pawn* _pawn = nullptr;
  bool _shown = false;
  engine::Vector2 _startPosition;
  engine::Vector2 _handlePosition;
  std::array<engine::Color, 4> _markerColors{};
  MovementDirection _lastDirection = MovementDirection::None;
};

}  // namespace vestrel
