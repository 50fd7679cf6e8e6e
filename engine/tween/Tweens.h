#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class RectTransform;
class TweenBase;
class Transform;

// The tween runner of one engine: makes tweens and sequences and advances them in the engine's
// tween phase (after routines, before LateUpdate), each on scaled or real time.
//
//   Tweens& tweens = Tweens::For(engine());           // from a component
//   tweens.Move(transform(), {0, 120, 0}, 1.0).SetEase(Ease::OutQuad).OnComplete([this] { ... });
//
// A tween made during a frame, up to the tween phase, first moves in the next frame, so it starts
// at the time of the frame it was made in. Durations and delays are seconds.
class Tweens final : public EngineSystem {
public:
  // Registers itself with the engine; the engine must outlive it.
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The engine's runner, made on first use. It lives on an object kept across scene loads and
  // goes away with the engine.
  static Tweens& For(Engine& engine);
  static Tweens& For(const Component& component);

  // Local position. Linked to the target's object.
  Tween Move(Transform& target, Vector3 to, double duration);
  // Anchored position of a UI rect. Linked to the target's object.
  Tween MoveAnchored(RectTransform& target, Vector2 to, double duration);
  // Local scale. Linked to the target's object.
  Tween Scale(Transform& target, Vector3 to, double duration);
  Tween Scale(Transform& target, float uniform, double duration);
  // Local Euler angles, in degrees. Linked to the target's object.
  Tween Rotate(Transform& target, Vector3 eulerTo, double duration, RotateMode mode = RotateMode::Literal);

  // Anything else, through a getter and a setter. Not linked: link them (SetLink) to the object
  // the setter writes to, so they die with it.
  Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, double duration);
  Tween TweenVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                     double duration);
  Tween TweenVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                     double duration);
  Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, double duration);
  // Only the alpha of a colour; the other channels are left as the setter finds them.
  Tween TweenAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to, double duration);
  // Calls back after a delay (on the tween's time: scaled unless SetUpdate(true)).
  Tween DelayedCall(double delay, std::function<void()> callback);

  // An empty sequence to fill with Append, Join, Insert...
  Sequence CreateSequence();

  // Kills every tween and sequence linked to the object; returns how many. (Items inside a
  // sequence go with their sequence and are not looked at.)
  int Kill(const GameObject* target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens and sequences running at the top level (items of sequences not counted).
  std::size_t activeCount() const;

  void OnTweens(Engine& engine) override;
  std::optional<double> NextWakeTime(const Engine& engine) const override;

private:
  void Adopt(const std::shared_ptr<TweenBase>& tween);
  Tween Make(double duration, std::unique_ptr<class TweenDriver> driver, GameObject* link);
  void Advance(TweenBase& tween, double dt);

  Engine& _engine;
  std::vector<std::shared_ptr<TweenBase>> _active;
};

}  // namespace engine
