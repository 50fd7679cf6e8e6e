#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineState.h"

namespace engine {

// Names a started routine so it can be stopped or watched. Empty when the start was refused.
class RoutineHandle {
public:
  RoutineHandle() = default;

  // Still running: neither finished nor stopped.
  bool IsRunning() const { return _state && !_state->finished && !_state->stopped; }
  explicit operator bool() const { return IsRunning(); }
  void Reset() { _state.reset(); }
  bool operator==(const RoutineHandle& o) const { return _state == o._state; }

private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
  std::shared_ptr<detail::RoutineState> _state;
};

// `co_await handle;` inside a routine waits until that other routine has ended.
WaitWhile AsRoutineWait(const RoutineHandle& handle);

}  // namespace engine
