#pragma once

namespace engine {

// The motion of content scrolled along one axis by dragging: it follows the pointer, may be
// pulled a little beyond its limits and springs back, glides on after a quick flick, and moves
// while a key is held. Plain state stepped by its owner once a frame (a scroll view, or a
// game's list controller); positions are the content's anchored position on the axis and
// pointer positions are in the same units (canvas units, never raw screen pixels).
class DragAxis {
public:
  struct Settings {
    float smoothStrength = 10.0f;          // the glide loses this share of its step per second
    float smoothAmountFactor = 0.05f;      // glide step = drag distance x this / drag time
    float maxDragTimeForSmoothing = 0.3f;  // slower drags stop where they are released
    float repositionSpeed = 800.0f;        // spring-back, units per second
    float moveSpeedByKeys = 1500.0f;       // units per second while a key is held
    float extendableRange = 50.0f;         // how far a drag or a key may go beyond a limit
    // True: in a frame with a held key the content also springs back (a vertical list). False:
    // the spring-back and the glide wait for a frame without keys (a sideways map).
    bool springBackWhileKeyHeld = true;
  };

  DragAxis() = default;
  explicit DragAxis(const Settings& settings) : _settings(settings) {}

  Settings& settings() { return _settings; }
  const Settings& settings() const { return _settings; }

  // The resting range. Offsets widen one side beyond it (room a screen adds above a list, or
  // before a map); they count for the spring-back, the glide and the drag clamp alike.
  void SetLimits(float min, float max);
  float min() const { return _min; }
  float max() const { return _max; }
  void SetLowerOffset(float offset) { _lowerOffset = offset; }
  void SetUpperOffset(float offset) { _upperOffset = offset; }
  float lowerOffset() const { return _lowerOffset; }
  float upperOffset() const { return _upperOffset; }
  // With offsets: where the content rests at most / at least, and how far a drag may pull it.
  float lowerLimit() const { return _min + _lowerOffset; }
  float upperLimit() const { return _max + _upperOffset; }
  float lowerExtendableLimit() const { return _min - _settings.extendableRange + _lowerOffset; }
  float upperExtendableLimit() const { return _max + _settings.extendableRange + _upperOffset; }

  float position() const { return _position; }
  // Moves the content without clamping (the owner's explicit placing).
  void SetPosition(float position) { _position = position; }

  // ---- dragging (pointer in content units) ----
  // The first move of a drag only records where it started; later moves follow the pointer.
  void Drag(float pointer);
  void BeginDrag(float pointer);
  // Ends the drag; a drag quicker than maxDragTimeForSmoothing starts a glide. A drag that took
  // no time (it ended in the frame it began, or the time scale is 0) does not glide.
  void EndDrag(float pointer);
  // Stops any drag without gliding (a list switched off).
  void CancelDrag();
  bool isDragging() const { return _dragging; }
  float dragTime() const { return _dragTime; }
  // The glide step a drag ending at this pointer would start with (0: none).
  float StartingGlideStep(float pointer) const;

  // ---- per frame ----
  // keyDirection: +1 moves the content up the axis, -1 down, 0 no key. dt: the frame's seconds
  // (scaled time: a frozen game does not scroll by itself).
  void Tick(float dt, int keyDirection = 0);
  bool isGliding() const { return _gliding; }
  float glideStep() const { return _glideStep; }
  void StopGlide();

private:
  float Clamp(float value, float lo, float hi) const;

  Settings _settings;
  float _min = 0.0f;
  float _max = 0.0f;
  float _lowerOffset = 0.0f;
  float _upperOffset = 0.0f;
  float _position = 0.0f;
  float _dragStartPointer = 0.0f;
  float _dragStartPosition = 0.0f;
  float _dragTime = 0.0f;
  float _glideStep = 0.0f;
  bool _dragging = false;
  bool _gliding = false;
};

}  // namespace engine
