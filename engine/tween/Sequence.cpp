/*
 * Forwards the building calls of a sequence handle to the SequenceTween behind it. The handle does
 * not keep that timeline alive: once it is gone, the calls do nothing. They return the handle
 * whatever happens, so a chain carries on after a refused item, and the timeline's log is the only
 * sign of the refusal.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTween.h"

namespace engine {

Sequence::Sequence(const std::shared_ptr<SequenceTween>& state) : TweenControls<Sequence>(state) {}

// The returned pointer holds the timeline for the length of the call; it is null when the state no
// longer exists, which each caller tests.
std::shared_ptr<SequenceTween> Sequence::Timeline() const {
  // Only SequenceTweens are ever wrapped by a Sequence handle.
  return std::static_pointer_cast<SequenceTween>(_state.lock());
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto timeline = Timeline()) timeline->Append(tween.state());
  return *this;
}

Sequence& Sequence::Append(const Sequence& sequence) {
  if (auto timeline = Timeline()) timeline->Append(sequence.state());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto timeline = Timeline()) timeline->Join(tween.state());
  return *this;
}

Sequence& Sequence::Join(const Sequence& sequence) {
  if (auto timeline = Timeline()) timeline->Join(sequence.state());
  return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
  if (auto timeline = Timeline()) timeline->Insert(at, tween.state());
  return *this;
}

Sequence& Sequence::Insert(double at, const Sequence& sequence) {
  if (auto timeline = Timeline()) timeline->Insert(at, sequence.state());
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (auto timeline = Timeline()) timeline->AppendInterval(seconds);
  return *this;
}

// With no timeline left, the callback is dropped without being run.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto timeline = Timeline()) timeline->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
  if (auto timeline = Timeline()) timeline->InsertCallback(at, std::move(callback));
  return *this;
}

WaitUntil AsRoutineWait(const Sequence& sequence) { return sequence.Completion(); }

}  // namespace engine
