#include "engine/tween/ValueTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

ValueTween::ValueTween(double duration, std::unique_ptr<TweenDriver> driver)
    : _duration(std::isfinite(duration) ? std::max(0.0, duration) : 0.0), _driver(std::move(driver)) {}

float ValueTween::Eased(float p) const {
  if (const auto* curve = std::get_if<AnimationCurve>(&_ease)) return curve->Evaluate(p);
  return EaseValue(std::get<Ease>(_ease), p);
}

void ValueTween::Render(double, double to) { Show(to); }

void ValueTween::SnapTo(double t) {
  // A tween that never began has no start value yet; reading one now would take whatever the
  // object shows at this moment.
  if (!_captured && t <= delay()) return;
  Show(t);
}

void ValueTween::Show(double t) {
  if (t < delay()) {
    // Still waiting; after a rewind it shows its start again.
    if (_captured && _driver) _driver->Apply(Eased(0.f));
    return;
  }
  if (!_captured) {
    if (_driver) _driver->Capture();
    _captured = true;
  }
  const LoopPoint point = LoopAt(t, true);
  // Past the last round (or a zero-length tween) sits at the end of that round.
  double p = _duration > 0.0 ? point.local / _duration : 1.0;
  if (!endless() && t >= Span()) p = 1.0;
  if (point.reversed) p = 1.0 - p;
  if (_driver) _driver->Apply(Eased(static_cast<float>(p)));
}

}  // namespace engine
