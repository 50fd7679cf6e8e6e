#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenDriver.h"

namespace engine {

// A value read through a getter and written through a setter, mixed between the start value and
// the target. Progress exactly 0 or 1 writes the start or target value itself, so a finished
// tween never ends a rounding error away from where it was sent.
template <class T>
class TweenProperty final : public TweenDriver {
public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Mix = std::function<T(const T& from, const T& to, float t)>;
  // Turns the target into the value actually travelled to (shortest-way rotations).
  using Route = std::function<T(const T& from, const T& to)>;

  TweenProperty(Getter getter, Setter setter, T to, Mix mix, Route route = {})
      : _getter(std::move(getter)), _setter(std::move(setter)), _to(std::move(to)), _mix(std::move(mix)),
        _route(std::move(route)) {}

  void Capture() override {
    if (_getter) _from = _getter();
    _path = _route ? _route(_from, _to) : _to;
  }

  void Apply(float eased) override {
    if (!_setter) return;
    if (eased == 1.0f) {
      _setter(_to);
    } else if (eased == 0.0f) {
      _setter(_from);
    } else {
      _setter(_mix(_from, _path, eased));
    }
  }

private:
  Getter _getter;
  Setter _setter;
  T _from{};
  T _to;
  T _path{};
  Mix _mix;
  Route _route;
};

}  // namespace engine
