#pragma once

#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class ValueTween;

// Handle to one running tween (see Tweens for how to make one). A default-made handle refers to
// nothing.
class Tween : public TweenControls<Tween> {
public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<ValueTween>& state);

  // DEFAULT_EASE (OutQuad) unless set.
  Tween& SetEase(Ease ease);
  // The curve maps progress 0..1 to eased progress (0 = start value, 1 = target).
  Tween& SetEase(const AnimationCurve& curve);
};

// `co_await tween;` in a routine.
WaitUntil AsRoutineWait(const Tween& tween);

}  // namespace engine
