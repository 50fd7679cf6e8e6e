#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Component;
class Time;

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, While };

// Book-keeping for one running routine (its root and every child it awaits), shared between the
// runner and the handles given out.
struct RoutineState {
  std::coroutine_handle<> leaf;  // innermost suspended coroutine: the one to resume
  const Time* time = nullptr;
  Component* owner = nullptr;
  const std::function<bool()>* predicate = nullptr;  // lives in the awaiting coroutine's frame
  // The runner's count of routines waiting for the end of the frame, kept by the waits.
  int* endOfFrameWaits = nullptr;
  double until = 0.0;
  std::int64_t suspendedFrame = -1;
  std::int64_t endOfFrameResumed = -1;
  std::uint64_t id = 0;
  WaitKind wait = WaitKind::None;
  bool running = false;   // a resume of this routine is on the call stack
  bool stopped = false;   // stopped from outside; the frame is freed as soon as it is safe
  bool finished = false;  // ran to its end, threw, or was stopped and freed
};

}  // namespace detail
}  // namespace engine
