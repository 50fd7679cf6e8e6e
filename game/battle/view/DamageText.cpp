/*
 * Shows a short-lived text at a game object, such as "-5" for a value of 5. Both DisplayText
 * overloads go through Begin, which places the text and starts the clock; each Update then derives
 * alpha and scale from the elapsed time until Finish hides the label.
 */
#include "game/battle/view/DamageText.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace vestrel {

void DamageText::Setup(engine::Text* tmpro) {
  // The label is kept as a Ref and fetched again before each use, so the code also runs without
  // one.
  _tmpro = engine::Ref<engine::Text>(tmpro);
  if (tmpro != nullptr) tmpro->SetEnabled(false);
}

void DamageText::SetCurves(const engine::AnimationCurve& transparencyCurve, const engine::AnimationCurve& scaleCurve) {
  _transparencyCurve = transparencyCurve;
  _scaleCurve = scaleCurve;
}

const std::string& DamageText::shownText() const {
  if (engine::Text* text = _tmpro.get()) return text->text();
  return _fallbackText;
}

void DamageText::DisplayText(engine::GameObject* target, int value, const engine::Color& color,
                             float animationDuration, bool trackPosition) {
  _damageValue = value;
  _showsNumber = true;
  Begin(target, fmt::format("-{}", value), color, animationDuration, trackPosition);
}

void DamageText::DisplayText(engine::GameObject* target, const std::string& text, const engine::Color& color,
                             float animationDuration, bool trackPosition) {
  _showsNumber = false;
  Begin(target, text, color, animationDuration, trackPosition);
}

// Adds to the number on show without restarting the clock: 5 changed by 3 reads "-8" and still
// ends on time.
void DamageText::ModifyText(int additionalDamage) {
  _damageValue += additionalDamage;
  const std::string shown = fmt::format("-{}", _damageValue);
  if (engine::Text* text = _tmpro.get()) text->SetText(shown);
  _fallbackText = shown;
}

void DamageText::Begin(engine::GameObject* target, const std::string& text, const engine::Color& color,
                       float animationDuration, bool trackPosition) {
  _target = engine::Ref<engine::GameObject>(target);
  // Update divides by the duration, so zero or a negative value is replaced by one.
  _animationDuration = animationDuration > 0.0f ? animationDuration : 1.0f;
  _trackPosition = trackPosition;
  engine::Transform& own = transform();
  if (target != nullptr) own.SetPosition(target->transform().position());
  own.SetLocalPosition(own.localPosition() + _offsetVector);
  _animationBusy = true;
  _startTime = time().time();
  _textColor = color;
  _fallbackText = text;
  if (engine::Text* label = _tmpro.get()) {
    label->SetText(text);
    label->SetColor(color);
    label->SetEnabled(true);
  }
  // Applies the first frame at once, so the label does not appear with the alpha and scale of an
  // earlier run.
  Update();
}

void DamageText::Update() {
  if (!_animationBusy) return;
  if (_trackPosition) {
    if (engine::GameObject* target = _target.get()) transform().SetPosition(target->transform().position());
  }
  const float x = static_cast<float>((time().time() - _startTime) / _animationDuration);
  // The curves see at most 1, while the unclamped x decides the end. Without a curve, 0.5 of 2
  // seconds gives x = 0.25 and alpha 0.75.
  const float clamped = std::clamp(x, 0.0f, 1.0f);
  engine::Color color = _textColor;
  color.a = _transparencyCurve.empty() ? 1.0f - clamped : _transparencyCurve.Evaluate(clamped);
  if (engine::Text* label = _tmpro.get()) label->SetColor(color);
  const float scale = _scaleCurve.empty() ? 1.0f : _scaleCurve.Evaluate(clamped);
  transform().SetLocalScale({scale, scale, scale});
  if (x >= 1.0f) Finish();
}

void DamageText::Finish() {
  _animationBusy = false;
  if (engine::Text* label = _tmpro.get()) label->SetEnabled(false);
  _target = {};
}

}  // namespace vestrel
