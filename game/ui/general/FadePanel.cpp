/*
 * Fades a backdrop image between its own colour and a transparent copy of it. Darken and Brighten
 * both run IE_Fade, which marks the panel busy so that taps are ignored until it ends. The image's
 * enabled flag doubles as the shown state.
 */
#include "game/ui/general/FadePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace vestrel {

void FadePanel::Setup(engine::Image* image, bool darkenOnEnable, bool brightenOnClick) {
  _image = image;
  _darkenOnEnable = darkenOnEnable;
  _brightenOnClick = brightenOnClick;
}

void FadePanel::Initialize() {
  // The colour is captured once, before a fade alters it. Without an image the flag stays false,
  // so a later call tries again.
  if (_initialized) return;
  if (engine::Image* image = _image.get()) {
    _darkColor = image->color();
    _clearColor = _darkColor;
    _clearColor.a = 0.0f;
    _initialized = true;
  }
}

void FadePanel::OnEnable() {
  Initialize();
  if (_darkenOnEnable) {
    // Darken returns early if the image is enabled, so it is hidden first.
    if (engine::Image* image = _image.get()) image->SetEnabled(false);
    Darken(DEFAULT_FADE_TIME);
  }
}

void FadePanel::Darken(float fadeTime) {
  Initialize();
  engine::Image* image = _image.get();
  if (image == nullptr || image->enabled()) return;
  StartRoutine(IE_Fade(_clearColor, _darkColor, fadeTime, false));
}

void FadePanel::Brighten(float fadeTime) {
  Initialize();
  gameObject().SetActive(true);
  if (!_image) return;
  StartRoutine(IE_Fade(_darkColor, _clearColor, fadeTime, true));
}

engine::Routine FadePanel::IE_Fade(engine::Color from, engine::Color to, float fadeTime, bool brightening) {
  _animationBusy = true;
  if (engine::Image* image = _image.get()) {
    image->SetEnabled(true);
    image->SetColor(from);
  }
  float timer = 0.0f;
  while (timer <= fadeTime) {
    // A one-second frame counts as 0.05 s, so a 0.25 s fade needs at least five frames.
    timer += std::min(static_cast<float>(time().unscaledDeltaTime()), MAX_DELTA_TIME);
    float t = fadeTime > 0.0f ? std::clamp(timer / fadeTime, 0.0f, 1.0f) : 1.0f;
    if (engine::Image* image = _image.get()) image->SetColor(engine::Color::Lerp(from, to, t));
    co_await engine::NextFrame{};
  }
  if (brightening) {
    // Listeners run while the image is still enabled and the panel still busy.
    _OnDeactivate.Invoke();
    if (engine::Image* image = _image.get()) image->SetEnabled(false);
  }
  _animationBusy = false;
}

void FadePanel::OnPointerDown() {
  engine::Image* image = _image.get();
  if (_animationBusy || image == nullptr || !image->enabled() || !image->raycastTarget() || _disablePointerDown) return;
  if (_brightenOnClick) Brighten(DEFAULT_FADE_TIME);
  _OnClick.Invoke();
}

void FadePanel::OnPointerDown(engine::PointerEventData&) { OnPointerDown(); }

}  // namespace vestrel
