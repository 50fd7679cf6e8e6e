/*
 * Passes easing changes from a weak handle to its ValueTween, doing nothing once that is gone, and
 * makes a routine's wait out of the handle's Completion().
 */
#include "engine/tween/Tween.h"

#include "engine/tween/ValueTween.h"

namespace engine {

Tween::Tween(const std::shared_ptr<ValueTween>& state) : TweenControls<Tween>(state) {}

Tween& Tween::SetEase(Ease ease) {
  // Only ValueTweens are ever wrapped by a Tween handle.
  if (auto state = _state.lock()) static_cast<ValueTween&>(*state).SetEase(ease);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto state = _state.lock()) static_cast<ValueTween&>(*state).SetEase(curve);
  return *this;
}

WaitUntil AsRoutineWait(const Tween& tween) { return tween.Completion(); }

}  // namespace engine
