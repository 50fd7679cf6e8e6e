#pragma once

namespace engine {

// A sideways swipe: where a press began and where it was released. A swipe must travel more
// than minDistance (exactly minDistance is no swipe); what is shorter is a tap.
class SwipeGesture {
public:
  enum class Direction { None, Left, Right };
  static constexpr float DEFAULT_MIN_DISTANCE = 100.0f;

  float minDistance() const { return _minDistance; }
  void SetMinDistance(float distance) { _minDistance = distance > 0.0f ? distance : 0.0f; }

  void Begin(float x) {
    _startX = x;
    _active = true;
  }
  // The swipe of a press released at x; None without a press.
  Direction End(float x) {
    if (!_active) return Direction::None;
    _active = false;
    return Classify(_startX, x, _minDistance);
  }
  bool isActive() const { return _active; }
  float startX() const { return _startX; }

  static Direction Classify(float startX, float endX, float minDistance) {
    if (endX < startX - minDistance) return Direction::Left;
    if (endX > startX + minDistance) return Direction::Right;
    return Direction::None;
  }

private:
  float _minDistance = DEFAULT_MIN_DISTANCE;
  float _startX = 0.0f;
  bool _active = false;
};

}  // namespace engine
