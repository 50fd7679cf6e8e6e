/*
 * Places a gain label at the end of an experience bar's fill, then sinks and fades it. Show sets
 * the text and position and starts IE_Animate, which moves the text while a separate tween lowers
 * its alpha. Both last ANIM_DURATION.
 */
#include "game/ui/general/ExpGainedPopup.h"

#include <fmt/format.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace vestrel {

void ExpGainedPopup::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_text);
  map.Remap(_expBar);
}

void ExpGainedPopup::Setup(engine::Text* text, engine::Image* expBar, float moveDistance) {
  _text = text;
  _expBar = expBar;
  _moveDistance = moveDistance;
}

void ExpGainedPopup::Start() { TakeStartYpos(); }

void ExpGainedPopup::TakeStartYpos() {
  // The height is read only once, because the animation moves the text and a later reading could
  // start from a sunken position.
  if (_startYposSet || _text.get() == nullptr) return;
  startYpos = _text->transform().localPosition().y;
  _startYposSet = true;
}

void ExpGainedPopup::Show(int expGained) {
  if (_text.get() == nullptr) return;
  TakeStartYpos();
  _text->SetText(fmt::format("+{}", expGained));
  if (engine::Image* bar = _expBar.get()) {
    const engine::RectTransform* rect = bar->rectTransform();
    const float barWidth = rect != nullptr ? rect->rect().width : 0.0f;
    const engine::Vector3 barPosition = bar->transform().position();
    // The width is local, so it is scaled to world units: fill 0.5, width 400 and scale 2 give an
    // offset of 400 from the bar's position.
    const float fillEnd = bar->fillAmount() * barWidth * bar->transform().lossyScale().x;
    transform().SetPosition({barPosition.x + fillEnd, barPosition.y, barPosition.z});
  }
  // Stops the old movement and fade first, or they would compete with the new ones over the same
  // text.
  StopRoutine(_animation);
  _fade.Kill();
  _animation = StartRoutine(IE_Animate());
}

engine::Routine ExpGainedPopup::IE_Animate() {
  engine::Text* text = _text.get();
  if (text == nullptr) co_return;
  text->gameObject().SetActive(true);
  text->SetAlpha(1.0f);
  _fade = engine::UITweens::Fade(*text, 0.0f, ANIM_DURATION).SetEase(engine::Ease::InCirc);
  double timer = 0.0;
  while (true) {
    if (_text.get() == nullptr) co_return;
    // Progress is capped at 1 so the last step lands exactly on the full distance. At 0.375 s it
    // is 0.5, which is 25 units down for a distance of 50.
    const double progress = timer < ANIM_DURATION ? timer / ANIM_DURATION : 1.0;
    const float y = startYpos - static_cast<float>(progress) * _moveDistance;
    _text->transform().SetLocalPosition({0.0f, y, 0.0f});
    if (timer >= ANIM_DURATION) break;
    co_await engine::NextFrame{};
    timer += time().deltaTime();
  }
  _text->gameObject().SetActive(false);
}

}  // namespace vestrel
