#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

// One pooled floating number or word over a card or portrait. It rises out of its target's place,
// fades by its transparency curve and grows by its scale curve over the animation, on game time.
class DamageText : public engine::Component {
public:
  void Setup(engine::Text* tmpro);
  void SetCurves(const engine::AnimationCurve& transparencyCurve, const engine::AnimationCurve& scaleCurve);

  // A number: shown as "-" followed by the value; later hits on the same target add to it.
  void DisplayText(engine::GameObject* target, int value, const engine::Color& color, float animationDuration,
                   bool trackPosition);
  // A word or ready-made text, shown as given; it never takes a number added to it.
  void DisplayText(engine::GameObject* target, const std::string& text, const engine::Color& color,
                   float animationDuration, bool trackPosition);
  // The number grows by additionalDamage without restarting the animation.
  void ModifyText(int additionalDamage);

  bool animationBusy() const { return _animationBusy; }
  void SetAnimationBusy(bool busy) { _animationBusy = busy; }
  engine::GameObject* target() const { return _target.get(); }
  // Whether the text shows a number (a word such as "MISS" does not).
  bool showsNumber() const { return _showsNumber; }
  int damageValue() const { return _damageValue; }
  const std::string& shownText() const;
  engine::Text* text() const { return _tmpro.get(); }

  engine::Vector3 offsetVector() const { return _offsetVector; }
  void SetOffsetVector(engine::Vector3 offset) { _offsetVector = offset; }

protected:
  void Update() override;

private:
  void Begin(engine::GameObject* target, const std::string& text, const engine::Color& color, float animationDuration,
             bool trackPosition);
  void Finish();

  engine::Ref<engine::Text> _tmpro;
  bool _animationBusy = false;
  double _startTime = 0.0;
  int _damageValue = 0;
  bool _showsNumber = false;
  engine::AnimationCurve _transparencyCurve;
  engine::AnimationCurve _scaleCurve;
  engine::Ref<engine::GameObject> _target;
  engine::Color _textColor;
  engine::Vector3 _offsetVector{0.0f, 0.0f, -1000.0f};
  float _animationDuration = 1.0f;
  bool _trackPosition = false;
  std::string _fallbackText;
};

}  // namespace vestrel
