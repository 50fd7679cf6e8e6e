/*
 * Turns clock readings into real, scaled and fixed-step time. Start sets the origin, BeginFrame
 * advances the frame and returns the number of fixed steps due, and BeginFixedStep moves fixed
 * time on by one step.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace engine {

void Time::SetTimeScale(float scale) {
  // Negated so that NaN is refused along with negative values.
  if (!(scale >= 0.0f)) {
    spdlog::error("Time scale {} refused; using 0", scale);
    scale = 0.0f;
  }
  _timeScale = scale;
}

void Time::Start(double clockNow) {
  _startClock = clockNow;
  _clockAtFrameStart = clockNow;
}

int Time::BeginFrame(double clockNow) {
  _inFrame = true;
  const double previous = _clockAtFrameStart;
  _clockAtFrameStart = std::max(clockNow, previous);
  _unscaledDeltaTime = _clockAtFrameStart - previous;
  _unscaledTime = _clockAtFrameStart - _startClock;
  _deltaTime = std::min(_unscaledDeltaTime, maximumDeltaTime) * static_cast<double>(_timeScale);
  _time += _deltaTime;

  if (fixedDeltaTime <= 0.0) return 0;
  _fixedAccumulator += _deltaTime;
  // The remainder carries over: 0.05 gathered at a step of 0.02 gives 2 steps and leaves 0.01.
  int steps = static_cast<int>(_fixedAccumulator / fixedDeltaTime);
  if (steps > MAXIMUM_FIXED_STEPS_PER_FRAME) {
    steps = MAXIMUM_FIXED_STEPS_PER_FRAME;
    _fixedAccumulator = 0.0;
    // Keep fixed time in step with scaled time after dropping the backlog.
    _fixedTime = _time - steps * fixedDeltaTime;
  } else {
    _fixedAccumulator -= steps * fixedDeltaTime;
  }
  return steps;
}

void Time::BeginFixedStep() {
  _inFixedStep = true;
  _fixedTime += fixedDeltaTime;
}

void Time::EndFixedSteps() { _inFixedStep = false; }

}  // namespace engine
