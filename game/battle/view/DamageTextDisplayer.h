#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class DamageText;

// The scene's floating damage and healing numbers, drawn from one pool of texts. The scene's
// instance (set before the first frame) serves the static show operations; without one they do
// nothing.
class DamageTextDisplayer : public engine::Component {
public:
  static constexpr float DEFAULT_ANIMATION_DURATION = 1.0f;

  // A pool of count texts under parent, drawn over what came before them.
  static DamageTextDisplayer* Build(engine::GameObject* parent, int count);
  // The pool in order; every text gets the displayer's two curves.
  void Setup(std::vector<DamageText*> damageTexts);
  void SetCurves(engine::AnimationCurve transparencyCurve, engine::AnimationCurve scaleCurve);
  void SetColors(engine::Color damageColor, engine::Color healingColor);

  // A number on target; a hit on a target whose number still shows adds to it when no idle text
  // comes earlier in the pool. Nothing when every text is busy on other targets.
  static void ShowDamageText(int value, engine::GameObject* target, bool trackPosition);
  // A word ("MISS") or a ready-made text in the damage colour; never merged.
  static void ShowDamageText(const std::string& text, engine::GameObject* target, bool trackPosition);
  // "+" followed by the value in the healing colour; never merged.
  static void ShowHealingText(int value, engine::GameObject* target, bool trackPosition);

  static DamageTextDisplayer* instance() { return _instance.get(); }
  static void ResetStatics() { _instance = {}; }

  const std::vector<engine::Ref<DamageText>>& damageTexts() const { return _damageTexts; }
  float animationDuration() const { return _animationDuration; }
  const engine::Color& damageColor() const { return _damageColor; }
  const engine::Color& healingColor() const { return _healingColor; }

  // The curves a pool gets unless the scene sets its own: opaque, then fading out over the last
  // third; popping up to 1.2 and settling at 1.
  static engine::AnimationCurve DefaultTransparencyCurve();
  static engine::AnimationCurve DefaultScaleCurve();

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void ShowNumber(int value, engine::GameObject* target, bool trackPosition);
  DamageText* FirstIdle() const;

  inline static engine::Ref<DamageTextDisplayer> _instance;

  std::vector<engine::Ref<DamageText>> _damageTexts;
  engine::AnimationCurve _transparencyCurve = DefaultTransparencyCurve();
  engine::AnimationCurve _scaleCurve = DefaultScaleCurve();
  float _animationDuration = DEFAULT_ANIMATION_DURATION;
  engine::Color _damageColor{0.93f, 0.22f, 0.2f, 1.0f};
  engine::Color _healingColor{0.3f, 0.85f, 0.35f, 1.0f};
};

}  // namespace vestrel
