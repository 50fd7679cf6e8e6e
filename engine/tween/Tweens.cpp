#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/RoutineFramePool.h"
#include "engine/time/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenHost.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// Signed difference folded into (-180, 180]: a half turn goes the positive way.
float ShortestDelta(float delta) {
  float d = std::fmod(delta, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float LerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }

// A value of the target's transform, reached through its object: once the object is destroyed
// the start value is the fallback and nothing is written. One object, with no getter or setter of
// its own to allocate: transform tweens are most of a battle's tweens.
class TransformProperty final : public TweenDriver {
public:
  enum class Value : std::uint8_t { Position, Scale, Angles };

  TransformProperty(Transform& target, Value value, Vector3 fallback, Vector3 to, bool shortestTurn)
      : _object(&target.gameObject()), _fallback(fallback), _to(to), _value(value), _shortestTurn(shortestTurn) {}

  void Capture() override {
    const GameObject* object = _object.get();
    _from = object ? Read(object->transform()) : _fallback;
    _path = _shortestTurn ? Vector3{_from.x + ShortestDelta(_to.x - _from.x), _from.y + ShortestDelta(_to.y - _from.y),
                                    _from.z + ShortestDelta(_to.z - _from.z)}
                          : _to;
  }

  void Apply(float eased) override {
    GameObject* object = _object.get();
    if (object == nullptr) return;
    if (eased == 1.0f) {
      Write(object->transform(), _to);
    } else if (eased == 0.0f) {
      Write(object->transform(), _from);
    } else {
      Write(object->transform(), Vector3::LerpUnclamped(_from, _path, eased));
    }
  }

private:
  Vector3 Read(const Transform& transform) const {
    switch (_value) {
      case Value::Position: return transform.localPosition();
      case Value::Scale: return transform.localScale();
      case Value::Angles: return transform.localEulerAngles();
    }
    return _fallback;
  }
  void Write(Transform& transform, const Vector3& v) const {
    switch (_value) {
      case Value::Position: transform.SetLocalPosition(v); break;
      case Value::Scale: transform.SetLocalScale(v); break;
      case Value::Angles: transform.SetLocalEulerAngles(v); break;
    }
  }

  Ref<GameObject> _object;
  Vector3 _fallback;
  Vector3 _from{};
  Vector3 _to;
  Vector3 _path{};
  Value _value;
  bool _shortestTurn;
};

// A value behind the caller's getter and setter; an empty setter is allowed but animates nothing.
template <class T>
std::unique_ptr<TweenProperty<T>> CallerDriver(const char* what, std::function<T()> getter,
                                               std::function<void(T)> setter, T to,
                                               typename TweenProperty<T>::Mix mix) {
  if (!setter) spdlog::warn("Tweens: {} without a setter animates nothing", what);
  return std::make_unique<TweenProperty<T>>(
      std::move(getter),
      [setter = std::move(setter)](const T& v) {
        if (setter) setter(v);
      },
      to, std::move(mix));
}

}  // namespace

Tweens::Tweens(Engine& engine) : _engine(engine) { _engine.AddSystem(*this); }

Tweens::~Tweens() {
  // Waiters on tweens that will now never end must not wait forever.
  for (const auto& tween : _active) {
    if (!tween->dead()) tween->Kill(false);
  }
  _engine.RemoveSystem(*this);
  // Last: a callback above may still have asked for the runner.
  if (_engine.tweenRunner() == this) _engine.SetTweenRunner(nullptr);
}

Tweens& Tweens::For(Engine& engine) {
  if (Tweens* known = engine.tweenRunner()) return *known;
  Scene& persistent = engine.scenes().persistentScene();
  // The host is a root of the persistent scene. Destroyed hosts count too: while the engine shuts
  // down, OnDestroy hooks may still reach for the runner, which lives until the host is freed.
  for (const auto& root : persistent.roots()) {
    for (const auto& component : root->components()) {
      const auto* host = dynamic_cast<const TweenHost*>(component.get());
      if (host && host->runner()) {
        engine.SetTweenRunner(host->runner());
        return *host->runner();
      }
    }
  }
  GameObject* object = persistent.CreateGameObject("Tweens");
  Tweens& made = object->AddComponent<TweenHost>()->Attach(engine);
  engine.SetTweenRunner(&made);
  return made;
}

Tweens& Tweens::For(const Component& component) { return For(component.engine()); }

void Tweens::Adopt(const std::shared_ptr<TweenBase>& tween) {
  // Made during this frame before the tweens have moved: it starts at this frame's time, so it
  // first moves by the next frame's delta. Made later in the frame (or between frames) it simply
  // moves in the next tween phase.
  const Engine::Phase phase = _engine.phase();
  const bool beforeTweenPhase = phase != Engine::Phase::Idle && phase <= Engine::Phase::Tweens;
  tween->_createdFrame = beforeTweenPhase ? _engine.time().frameCount() : -1;
  _active.push_back(tween);
}

Tween Tweens::Make(double duration, std::unique_ptr<TweenDriver> driver, GameObject* link) {
  // Tweens come and go by the dozen in a battle: their blocks are recycled by size.
  auto tween =
      std::allocate_shared<ValueTween>(detail::RoutineFrameAllocator<ValueTween>(), duration, std::move(driver));
  if (link) tween->SetLink(link, LinkBehaviour::KillOnDestroy);
  Adopt(tween);
  return Tween(tween);
}

Tween Tweens::Move(Transform& target, Vector3 to, double duration) {
  auto driver = std::make_unique<TransformProperty>(target, TransformProperty::Value::Position, Vector3{}, to, false);
  return Make(duration, std::move(driver), &target.gameObject());
}

Tween Tweens::MoveAnchored(RectTransform& target, Vector2 to, double duration) {
  const Ref<GameObject> object(&target.gameObject());
  auto driver = std::make_unique<TweenProperty<Vector2>>(
      [object] {
        const GameObject* o = object.get();
        const RectTransform* rect = o ? o->rectTransform() : nullptr;
        return rect ? rect->anchoredPosition() : Vector2{};
      },
      [object](const Vector2& v) {
        GameObject* o = object.get();
        if (RectTransform* rect = o ? o->rectTransform() : nullptr) rect->SetAnchoredPosition(v);
      },
      to, &Vector2::LerpUnclamped);
  return Make(duration, std::move(driver), &target.gameObject());
}

Tween Tweens::Scale(Transform& target, Vector3 to, double duration) {
  auto driver = std::make_unique<TransformProperty>(target, TransformProperty::Value::Scale, Vector3::One(), to, false);
  return Make(duration, std::move(driver), &target.gameObject());
}

Tween Tweens::Scale(Transform& target, float uniform, double duration) {
  return Scale(target, Vector3{uniform, uniform, uniform}, duration);
}

Tween Tweens::Rotate(Transform& target, Vector3 eulerTo, double duration, RotateMode mode) {
  auto driver = std::make_unique<TransformProperty>(target, TransformProperty::Value::Angles, Vector3{}, eulerTo,
                                                    mode == RotateMode::Shortest);
  return Make(duration, std::move(driver), &target.gameObject());
}

Tween Tweens::TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                         double duration) {
  auto driver = CallerDriver<float>("TweenFloat", std::move(getter), std::move(setter), to, &LerpFloat);
  return Make(duration, std::move(driver), nullptr);
}

Tween Tweens::TweenVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                           double duration) {
  auto driver =
      CallerDriver<Vector2>("TweenVector2", std::move(getter), std::move(setter), to, &Vector2::LerpUnclamped);
  return Make(duration, std::move(driver), nullptr);
}

Tween Tweens::TweenVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                           double duration) {
  auto driver =
      CallerDriver<Vector3>("TweenVector3", std::move(getter), std::move(setter), to, &Vector3::LerpUnclamped);
  return Make(duration, std::move(driver), nullptr);
}

Tween Tweens::TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                         double duration) {
  auto driver = CallerDriver<Color>("TweenColor", std::move(getter), std::move(setter), to, &Color::LerpUnclamped);
  return Make(duration, std::move(driver), nullptr);
}

Tween Tweens::TweenAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                         double duration) {
  if (!setter) spdlog::warn("Tweens: TweenAlpha without a setter animates nothing");
  auto read = [getter] { return getter ? getter() : Color::White(); };
  auto driver = std::make_unique<TweenProperty<float>>(
      [read] { return read().a; },
      [read, setter = std::move(setter)](const float& alpha) {
        if (setter) setter(read().WithAlpha(alpha));
      },
      to, &LerpFloat);
  return Make(duration, std::move(driver), nullptr);
}

Tween Tweens::DelayedCall(double delay, std::function<void()> callback) {
  Tween tween = Make(0.0, nullptr, nullptr);
  tween.SetDelay(delay).OnComplete(std::move(callback));
  return tween;
}

Sequence Tweens::CreateSequence() {
  auto sequence = std::allocate_shared<SequenceTween>(detail::RoutineFrameAllocator<SequenceTween>());
  Adopt(sequence);
  return Sequence(sequence);
}

int Tweens::Kill(const GameObject* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  // A snapshot: completing one may start others.
  const auto snapshot = _active;
  for (const auto& tween : snapshot) {
    if (tween->dead() || tween->parent() || tween->linkTarget() != target) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

void Tweens::KillAll(bool complete) {
  const auto snapshot = _active;
  for (const auto& tween : snapshot) {
    if (!tween->dead() && !tween->parent()) tween->Kill(complete);
  }
}

std::size_t Tweens::activeCount() const {
  return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), [](const auto& tween) {
    return !tween->dead() && !tween->parent() && !tween->complete();
  }));
}

void Tweens::Advance(TweenBase& tween, double dt) {
  double target = tween.position() + dt;
  const double span = tween.Span();
  // Steps within the time tolerance of an end or a sequence event land on it.
  if (span - target <= Time::TIME_EPSILON) {
    target = span;
  } else if (const auto event = tween.NextEventPosition(); event && *event > target && *event - target <= Time::TIME_EPSILON) {
    target = *event;
  }
  tween.Goto(target);
}

void Tweens::OnTweens(Engine& engine) {
  const Time& time = engine.time();
  const double scaledDelta = time.deltaTime();
  const double realDelta = time.unscaledDeltaTime();
  const long long frame = time.frameCount();

  // By index: callbacks may make new tweens (they wait for the next frame) or kill any tween, this
  // one included. A killed tween stays in the list, which keeps it alive, until the pass below.
  for (std::size_t i = 0; i < _active.size(); ++i) {
    TweenBase* tween = _active[i].get();
    if (tween->dead() || tween->parent() || tween->_createdFrame == frame) continue;
    if (!tween->LinkAlive()) {
      tween->MarkDeadByLink();
      continue;
    }
    if (tween->HeldByLink()) {
      tween->_linkWasInactive = true;
      continue;
    }
    if (tween->_linkWasInactive) {
      tween->_linkWasInactive = false;
      if (tween->linkBehaviour() == LinkBehaviour::RestartWhenActivated) {
        tween->Snap(0.0);
        continue;
      }
    }
    if (tween->paused()) continue;
    Advance(*tween, tween->unscaled() ? realDelta : scaledDelta);
    if (tween->complete() && !tween->dead()) tween->Kill(false);
  }

  std::erase_if(_active, [](const auto& tween) { return tween->dead() || tween->parent(); });
}

std::optional<double> Tweens::NextWakeTime(const Engine& engine) const {
  // A wake grows with the time left, so the least time left on each clock gives the earliest wake:
  // one conversion per clock instead of one per tween.
  bool scaledAhead = false;
  bool realAhead = false;
  double scaledRemaining = 0.0;
  double realRemaining = 0.0;
  for (const auto& tween : _active) {
    if (tween->dead() || tween->parent() || tween->paused() || !tween->LinkAlive() || tween->HeldByLink()) continue;
    double remaining = 0.0;
    if (const auto event = tween->NextEventPosition()) {
      remaining = std::max(0.0, *event - tween->position());
    } else if (tween->started() || tween->Span() > 0.0) {
      continue;  // endless, or nothing ahead
    }
    if (tween->unscaled()) {
      if (!realAhead || remaining < realRemaining) realRemaining = remaining;
      realAhead = true;
    } else {
      if (!scaledAhead || remaining < scaledRemaining) scaledRemaining = remaining;
      scaledAhead = true;
    }
  }
  const Time& time = engine.time();
  const double now = time.clockAtFrameStart();
  const double scale = time.timeScale();
  std::optional<double> best;
  if (realAhead) best = now + realRemaining;
  if (scaledAhead) {
    std::optional<double> wake;
    if (scale > 0.0) {
      wake = now + scaledRemaining / scale;
    } else if (scaledRemaining <= 0.0) {
      wake = now;  // frozen scaled time only serves what is due already
    }
    if (wake && (!best || *wake < *best)) best = wake;
  }
  return best;
}

}  // namespace engine
