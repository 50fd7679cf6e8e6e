/*
 * Advances coroutines frame by frame: Start adds an entry and runs it to its first wait, and the
 * two step functions resume entries whose wait is over. Endings go through Finish, which marks the
 * shared state and frees the coroutine frame but leaves the entry in the list. Compact erases such
 * entries later, and only while _stepDepth is zero, so indices stay good when routine code starts
 * or stops routines in the middle of a loop. StepFrame needs the frame number to move on between
 * calls, since it skips a routine that suspended in the same frame.
 */
#include "engine/routines/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/TypeName.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::string Describe(const detail::RoutineState& state) {
  if (state.owner == nullptr) return fmt::format("routine #{}", state.id);
  return fmt::format("routine #{} of {} on \"{}\"", state.id, TypeNameOf(*state.owner),
                     state.owner->gameObject().name());
}

// Rethrowing is how the stored exception's type and message are reached.
void LogException(const detail::RoutineState& state, const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    spdlog::error("{} ended by an exception: {}", Describe(state), e.what());
  } catch (...) {
    spdlog::error("{} ended by an unknown exception", Describe(state));
  }
}

}  // namespace

RoutineRunner::RoutineRunner(const Time& time) : _time(time) {}

// Marks the shared states finished too, so a handle that outlives the runner no longer reports a
// running routine.
RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
  if (!routine.valid() || routine.done()) return {};
  auto state = std::allocate_shared<detail::RoutineState>(detail::RoutineFrameAllocator<detail::RoutineState>());
  state->time = &_time;
  state->owner = owner;
  state->endOfFrameWaits = &_endOfFrameWaits;
  state->id = ++_nextId;
  state->leaf = routine._handle;
  // Must be set before the first resume: a wait finds its state through the promise, and a child
  // copies the pointer from its parent.
  routine._handle.promise().state = state.get();
  if (owner != nullptr) ++owner->_routineCount;
  _entries.push_back(Entry{state, std::move(routine)});
  Resume(_entries.size() - 1);
  // A routine that never waited is already finished here; its entry goes, while the returned
  // handle keeps the state alive.
  Compact();
  return RoutineHandle(std::move(state));
}

// Keeps _endOfFrameWaits in balance with the increment made when the wait began, so a wait must be
// cleared exactly once.
void RoutineRunner::ClearWait(detail::RoutineState& state) {
  if (state.wait == detail::WaitKind::EndOfFrame) --_endOfFrameWaits;
  state.wait = detail::WaitKind::None;
  state.predicate = nullptr;
}

void RoutineRunner::Resume(std::size_t index) {
  // The entry keeps its state alive: entries are only erased by Compact, never while a step runs.
  detail::RoutineState* state = _entries[index].state.get();
  state->running = true;
  // Cleared before resuming, because the step may begin a new wait that writes these same fields,
  // and the predicate lives in the frame about to run on.
  ClearWait(*state);
  ++_stepDepth;
  // Returns when the routine reaches its next wait or its root ends; a child that finishes passes
  // control to its parent within this call.
  state->leaf.resume();
  --_stepDepth;
  state->running = false;
  // Routines started meanwhile may have grown the list; the index still names this entry.
  Entry& entry = _entries[index];
  if (entry.routine.done()) {
    if (auto& exception = entry.routine._handle.promise().exception) LogException(*state, exception);
    // The routine was stopped during its own step, when its frame could not yet be freed.
    Finish(entry);
  } else if (state->stopped) {
    Finish(entry);
  }
}

void RoutineRunner::Finish(Entry& entry) {
  detail::RoutineState& state = *entry.state;
  if (state.finished) return;
  state.finished = true;
  ClearWait(state);
  if (state.owner != nullptr) --state.owner->_routineCount;
  // Destroying the root frame also destroys the awaited children, since each is held by an awaiter
  // inside its parent's frame.
  _needsCompact = true;
  // Freeing the frame runs the routine's local destructors, which may start or stop routines and
  // so move the entry list: take the frame out first and touch the entry no more.
  Routine dying = std::move(entry.routine);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  const auto& state = handle._state;
  if (!state || state->finished || state->stopped) return;
  state->stopped = true;
  if (state->running) return;  // freed when its current step returns
  // Holds off Compact while Finish runs local destructors, which may call back into the runner.
  ++_stepDepth;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].state == state) {
      Finish(_entries[i]);
      break;
    }
  }
  --_stepDepth;
  Compact();
}

void RoutineRunner::StopAllOf(const Component* owner) {
  if (owner == nullptr || owner->_routineCount == 0) return;
  ++_stepDepth;
  // The size is read again on each pass, so routines that a destructor starts for this owner are
  // stopped as well.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    detail::RoutineState* state = _entries[i].state.get();
    if (state->owner != owner || state->finished || state->stopped) continue;
    state->stopped = true;
    if (!state->running) Finish(_entries[i]);
  }
  --_stepDepth;
  Compact();
}

void RoutineRunner::StopAll() {
  ++_stepDepth;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    detail::RoutineState* state = _entries[i].state.get();
    if (state->finished) continue;
    state->stopped = true;
    if (!state->running) Finish(_entries[i]);
  }
  --_stepDepth;
  Compact();
}

void RoutineRunner::StepFrame() {
  const std::int64_t frame = _time.currentOrLastFrame();
  ++_stepDepth;  // no compaction while indices are in use
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    detail::RoutineState* state = _entries[i].state.get();
    // A wait begun in frame 7 is first looked at in frame 8, even if its time has already elapsed.
    if (state->finished || state->stopped || state->running || state->suspendedFrame >= frame) continue;
    bool ready = false;
    switch (state->wait) {
      case detail::WaitKind::NextFrame:
        ready = true;
        break;
      case detail::WaitKind::ScaledSeconds:
        // The tolerance lets a wait end in the frame whose accumulated time falls just short
        // through rounding.
        ready = _time.time() + Time::TIME_EPSILON >= state->until;
        break;
      case detail::WaitKind::RealSeconds:
        ready = _time.unscaledTime() + Time::TIME_EPSILON >= state->until;
        break;
      case detail::WaitKind::Until:
      case detail::WaitKind::While:
        try {
          // Until is ready on true (true == true), While on false (false == false).
          ready = (*state->predicate)() == (state->wait == detail::WaitKind::Until);
        } catch (...) {
          LogException(*state, std::current_exception());
          // A throwing predicate ends the routine without resuming it, so the routine's own code
          // cannot catch the exception.
          Finish(_entries[i]);
          continue;
        }
        break;
      case detail::WaitKind::None:
      case detail::WaitKind::EndOfFrame:
        break;
    }
    if (ready) Resume(i);
  }
  --_stepDepth;
  Compact();
}

void RoutineRunner::StepEndOfFrame() {
  if (_endOfFrameWaits <= 0) {
    Compact();
    return;
  }
  const std::int64_t frame = _time.currentOrLastFrame();
  // Routines started during this step wait for the end of the next frame.
  const std::size_t count = _entries.size();
  ++_stepDepth;
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineState* state = _entries[i].state.get();
    if (state->finished || state->stopped || state->running) continue;
    // Without this mark, a second call in the same frame would resume a routine that has awaited
    // EndOfFrame again.
    if (state->wait != detail::WaitKind::EndOfFrame || state->endOfFrameResumed == frame) continue;
    state->endOfFrameResumed = frame;
    Resume(i);
  }
  --_stepDepth;
  Compact();
}

std::optional<double> RoutineRunner::NextWakeTime() const {
  // The wake of a wait grows with its end time, so the earliest end of each kind of wait gives the
  // earliest wake: one conversion per kind instead of one per routine.
  bool scaledWaits = false;
  bool realWaits = false;
  double scaledUntil = 0.0;
  double realUntil = 0.0;
  for (const auto& entry : _entries) {
    const detail::RoutineState& state = *entry.state;
    if (state.finished || state.stopped) continue;
    if (state.wait == detail::WaitKind::ScaledSeconds) {
      if (!scaledWaits || state.until < scaledUntil) scaledUntil = state.until;
      scaledWaits = true;
    } else if (state.wait == detail::WaitKind::RealSeconds) {
      if (!realWaits || state.until < realUntil) realUntil = state.until;
      realWaits = true;
    }
  }
  std::optional<double> earliest;
  const double now = _time.clockAtFrameStart();
  const double scale = _time.timeScale();
  // Scaled time left is divided by the scale to get clock time: with now 100, 2 scaled seconds
  // left and scale 0.5, the wake is 104. A real wait with 3 seconds left gives 103 and wins. At
  // scale 0 scaled waits are left out, which also avoids dividing by zero.
  if (scaledWaits && scale > 0.0) earliest = now + std::max(0.0, scaledUntil - _time.time()) / scale;
  if (realWaits) {
    const double wake = now + std::max(0.0, realUntil - _time.unscaledTime());
    if (!earliest || wake < *earliest) earliest = wake;
  }
  return earliest;
}

std::size_t RoutineRunner::runningCount() const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) {
    return !e.state->finished && !e.state->stopped;
  }));
}

void RoutineRunner::Compact() {
  // A nested call leaves the flag set, so a later call at depth zero does the erasing.
  if (!_needsCompact || _stepDepth > 0) return;
  _needsCompact = false;
  std::erase_if(_entries, [](const Entry& e) { return e.state->finished; });
}

}  // namespace engine
