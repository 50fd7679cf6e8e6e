/*
 * Serves floating battle numbers and words from a fixed pool of DamageText components. Build makes
 * the pool and hands it to Setup, while Awake registers the component as the shared instance that
 * the static show functions look up. They pick a text by pool order, so that order decides whether
 * a hit starts a new number or joins one still showing. A text can be taken again once its busy
 * flag clears, and a request that finds no text is dropped, not queued.
 */
#include "game/battle/view/DamageTextDisplayer.h"

#include "game/battle/view/DamageText.h"

#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

engine::AnimationCurve DamageTextDisplayer::DefaultTransparencyCurve() {
  return engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.65f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -2.0f, -2.0f}});
}

engine::AnimationCurve DamageTextDisplayer::DefaultScaleCurve() {
  // The scale starts at 0.6, peaks at 1.2 at time 0.15 and rests at 1.0 from 0.35 on, well before
  // the default fade begins at 0.65.
  return engine::AnimationCurve({{0.0f, 0.6f, 0.0f, 0.0f}, {0.15f, 1.2f, 0.0f, 0.0f}, {0.35f, 1.0f, 0.0f, 0.0f},
                                 {1.0f, 1.0f, 0.0f, 0.0f}});
}

void DamageTextDisplayer::Setup(std::vector<DamageText*> damageTexts) {
  _damageTexts.clear();
  for (DamageText* text : damageTexts) {
    if (text == nullptr) continue;
    // Curves are handed over here as well, so a SetCurves call made before the pool exists still
    // takes effect.
    text->SetCurves(_transparencyCurve, _scaleCurve);
    _damageTexts.emplace_back(text);
  }
}

void DamageTextDisplayer::SetCurves(engine::AnimationCurve transparencyCurve, engine::AnimationCurve scaleCurve) {
  // An empty curve would show nothing or shrink the text away: keep the default instead.
  if (!transparencyCurve.empty()) _transparencyCurve = std::move(transparencyCurve);
  if (!scaleCurve.empty()) _scaleCurve = std::move(scaleCurve);
  for (auto& ref : _damageTexts) {
    if (DamageText* text = ref.get()) text->SetCurves(_transparencyCurve, _scaleCurve);
  }
}

void DamageTextDisplayer::SetColors(engine::Color damageColor, engine::Color healingColor) {
  _damageColor = damageColor;
  _healingColor = healingColor;
}

void DamageTextDisplayer::Awake() { _instance = engine::Ref<DamageTextDisplayer>(this); }

void DamageTextDisplayer::OnDestroy() {
  // Another displayer may have registered since; clearing the instance without this test would cut
  // that one off.
  if (_instance.get() == this) _instance = {};
}

DamageText* DamageTextDisplayer::FirstIdle() const {
  for (const auto& ref : _damageTexts) {
    DamageText* text = ref.get();
    if (text != nullptr && !text->animationBusy()) return text;
  }
  return nullptr;
}

// One pass in pool order, where the first text that is idle or can be added to wins. With the
// first text showing 3 on this target and the second idle, a hit of 2 goes to the first as
// ModifyText(2). With the first idle and the second showing the 3, a separate number starts in the
// first. A null target is not merged.
void DamageTextDisplayer::ShowNumber(int value, engine::GameObject* target, bool trackPosition) {
  for (const auto& ref : _damageTexts) {
    DamageText* text = ref.get();
    if (text == nullptr) continue;
    if (!text->animationBusy()) {
      text->DisplayText(target, value, _damageColor, _animationDuration, trackPosition);
      return;
    }
    // Only a number takes more damage: a word such as "MISS" stays as it is.
    if (target != nullptr && text->target() == target && text->showsNumber()) {
      text->ModifyText(value);
      return;
    }
  }
}

void DamageTextDisplayer::ShowDamageText(int value, engine::GameObject* target, bool trackPosition) {
  if (DamageTextDisplayer* self = _instance.get()) self->ShowNumber(value, target, trackPosition);
}

void DamageTextDisplayer::ShowDamageText(const std::string& text, engine::GameObject* target, bool trackPosition) {
  DamageTextDisplayer* self = _instance.get();
  if (self == nullptr) return;
  if (DamageText* idle = self->FirstIdle()) {
    idle->DisplayText(target, text, self->_damageColor, self->_animationDuration, trackPosition);
  }
}

void DamageTextDisplayer::ShowHealingText(int value, engine::GameObject* target, bool trackPosition) {
  DamageTextDisplayer* self = _instance.get();
  if (self == nullptr) return;
  if (DamageText* idle = self->FirstIdle()) {
    // Passing a string picks the DisplayText overload for words, so a later hit is not added to
    // it: "+5" followed by a hit of 3 needs another text.
    idle->DisplayText(target, fmt::format("+{}", value), self->_healingColor, self->_animationDuration,
                      trackPosition);
  }
}

DamageTextDisplayer* DamageTextDisplayer::Build(engine::GameObject* parent, int count) {
  engine::GameObject* root = parent->scene().CreateUIObject("Damage Texts", parent);
  auto* displayer = root->AddComponent<DamageTextDisplayer>();
  std::vector<DamageText*> texts;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = ui_parts::Centre(root, "Damage Text", {}, {400.0f, 120.0f});
    engine::Text* label = ui_parts::Caption(object, "", 84.0f, engine::Color::White());
    auto* text = object->AddComponent<DamageText>();
    text->Setup(label);
    texts.push_back(text);
  }
  displayer->Setup(texts);
  return displayer;
}

}  // namespace vestrel
