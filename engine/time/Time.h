#pragma once

#include <cstdint>

namespace engine {

// Frame timing, owned by the engine and advanced once per frame from its clock.
// Scaled values follow timeScale (0 freezes them); unscaled values are real seconds.
class Time {
public:
  // Cap on one frame's scaled delta, so a stall (debugger, slow load) does not fling animations.
  static constexpr double DEFAULT_MAXIMUM_DELTA_TIME = 1.0 / 3.0;
  static constexpr double DEFAULT_FIXED_DELTA_TIME = 0.02;
  // Fixed steps run per frame at most; the rest of a long stall is dropped.
  static constexpr int MAXIMUM_FIXED_STEPS_PER_FRAME = 20;
  // Scaled time is a sum of frame deltas, and clock jumps in tests arrive a rounding error short:
  // timed waits, delayed destroys and tween steps allow this much when comparing time with their
  // target. The one time tolerance of the engine.
  static constexpr double TIME_EPSILON = 1e-6;

  double maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
  double fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
  // Frames per second the run loop paces itself to; -1 (or 0) leaves pacing to the platform.
  int targetFrameRate = -1;

  // Scaled seconds of this frame (capped); inside FixedUpdate it is fixedDeltaTime.
  double deltaTime() const { return _inFixedStep ? fixedDeltaTime : _deltaTime; }
  double unscaledDeltaTime() const { return _unscaledDeltaTime; }
  // Scaled seconds since the engine started, at the start of this frame.
  double time() const { return _time; }
  // Real seconds since the engine started, at the start of this frame.
  double unscaledTime() const { return _unscaledTime; }
  // Scaled time of the fixed step being run (or of the last one).
  double fixedTime() const { return _fixedTime; }
  float timeScale() const { return _timeScale; }
  // Negative values are refused (logged) and read as 0.
  void SetTimeScale(float scale);
  // Frames completed so far; the first frame sees 0.
  std::int64_t frameCount() const { return _frameCount; }
  bool inFixedTimeStep() const { return _inFixedStep; }
  // Between the start and the end of a frame (false between frames).
  bool inFrame() const { return _inFrame; }
  // The frame now running, or the last one completed when called between frames.
  std::int64_t currentOrLastFrame() const { return _inFrame ? _frameCount : _frameCount - 1; }

  // --- driven by the engine ---
  void Start(double clockNow);
  // Reads the clock at the start of a frame and returns the number of fixed steps to run.
  int BeginFrame(double clockNow);
  void BeginFixedStep();
  void EndFixedSteps();
  void EndFrame() {
    ++_frameCount;
    _inFrame = false;
  }
  double clockAtFrameStart() const { return _clockAtFrameStart; }

private:
  double _startClock = 0.0;
  double _clockAtFrameStart = 0.0;
  double _deltaTime = 0.0;
  double _unscaledDeltaTime = 0.0;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _fixedTime = 0.0;
  double _fixedAccumulator = 0.0;
  float _timeScale = 1.0f;
  std::int64_t _frameCount = 0;
  bool _inFixedStep = false;
  bool _inFrame = false;
};

}  // namespace engine
