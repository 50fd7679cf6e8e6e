#include "engine/routines/Routine.h"

#include "engine/time/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A finished child hands control straight back to its parent, in the same frame.
  const std::coroutine_handle<> parent = h.promise().continuation;
  return parent ? parent : std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
  detail::RoutineState* state = h.promise().state;
  state->leaf = h;
  state->wait = kind;
  if (kind == detail::WaitKind::EndOfFrame && state->endOfFrameWaits != nullptr) ++*state->endOfFrameWaits;
  // A wait begun between frames (a test, or start-up code) can end in the very next frame.
  state->suspendedFrame = state->time->currentOrLastFrame();
  // A negative or NaN duration would never (or at once) compare as elapsed: treat it as zero.
  const double duration = seconds > 0.0 ? seconds : 0.0;
  switch (kind) {
    case detail::WaitKind::ScaledSeconds:
      state->until = state->time->time() + duration;
      break;
    case detail::WaitKind::RealSeconds:
      state->until = state->time->unscaledTime() + duration;
      break;
    case detail::WaitKind::Until:
    case detail::WaitKind::While:
      state->predicate = &predicate;
      break;
    default:
      break;
  }
}

std::coroutine_handle<> RoutineChildAwaiter::await_suspend(Routine::Handle parent) noexcept {
  auto& promise = child._handle.promise();
  promise.state = parent.promise().state;
  promise.continuation = parent;
  // Run the child's first step now.
  return child._handle;
}

void RoutineChildAwaiter::await_resume() {
  if (auto& exception = child._handle.promise().exception) std::rethrow_exception(exception);
}

}  // namespace engine
