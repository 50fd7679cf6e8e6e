#pragma once

#include <memory>
#include <variant>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// One value moving from where it is when the tween begins to a target.
class ValueTween final : public TweenBase {
public:
  ValueTween(double duration, std::unique_ptr<TweenDriver> driver);

  void SetEase(Ease ease) { _ease = ease; }
  // Progress through the round (0..1) mapped by the curve.
  void SetEase(AnimationCurve curve) { _ease = std::move(curve); }
  double LoopDuration() const override { return _duration; }

  // Eased progress for linear progress p.
  float Eased(float p) const;

protected:
  void Render(double from, double to) override;
  void SnapTo(double t) override;

private:
  void Show(double t);

  double _duration;
  std::unique_ptr<TweenDriver> _driver;
  std::variant<Ease, AnimationCurve> _ease = DEFAULT_EASE;
  bool _captured = false;
};

}  // namespace engine
