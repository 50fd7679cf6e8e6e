#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Component;
class Time;

// Owns and advances every running routine. The engine steps it twice a frame: the routine step
// (after Update) and the end-of-frame step (after render).
class RoutineRunner {
public:
  explicit RoutineRunner(const Time& time);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Starts a routine and runs its first step at once. With an owner, the routine stops when the
  // owner's object is deactivated or destroyed, or the owner is destroyed. Callers normally go
  // through Component::StartRoutine, which refuses inactive owners.
  RoutineHandle Start(Routine routine, Component* owner = nullptr);

  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Component* owner);
  void StopAll();

  // Resumes routines whose wait is over (not those that suspended during this frame).
  void StepFrame();
  // Resumes routines waiting for the end of this frame.
  void StepEndOfFrame();

  // Earliest clock time at which a timed wait ends, or none. Waits on predicates and frames do
  // not count: any frame serves them.
  std::optional<double> NextWakeTime() const;

  std::size_t runningCount() const;

private:
  struct Entry {
    std::shared_ptr<detail::RoutineState> state;
    Routine routine;
  };

  void Resume(std::size_t index);
  void Finish(Entry& entry);
  void ClearWait(detail::RoutineState& state);
  void Compact();

  const Time& _time;
  std::vector<Entry> _entries;
  std::uint64_t _nextId = 0;
  // Routines waiting for the end of the frame: most frames have none, and then the end-of-frame
  // step has nothing to visit.
  int _endOfFrameWaits = 0;
  int _stepDepth = 0;
  bool _needsCompact = false;
};

}  // namespace engine
