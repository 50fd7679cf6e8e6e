#pragma once

#include <functional>

#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class SequenceTween;

// Handle to a sequence: a timeline of tweens, intervals and callbacks, built before it starts
// (it starts moving in the frame after it was made). Items handed to a sequence are driven by it
// alone: their own update group is ignored and their timing is fixed.
class Sequence : public TweenControls<Sequence> {
public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceTween>& state);

  // At the current end of the sequence.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence);
  // At the same start as the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& sequence);
  // At a given time from the sequence's start (its delay not counted).
  Sequence& Insert(double at, const Tween& tween);
  Sequence& Insert(double at, const Sequence& sequence);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(double at, std::function<void()> callback);

private:
  std::shared_ptr<SequenceTween> Timeline() const;
};

// `co_await sequence;` in a routine.
WaitUntil AsRoutineWait(const Sequence& sequence);

}  // namespace engine
