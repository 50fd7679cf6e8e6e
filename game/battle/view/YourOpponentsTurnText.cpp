/*
 * Runs the turn banner as two routines that AnimateText starts, one for movement and input block,
 * one for the delayed sound. Position and gradient alpha are computed from elapsed unscaled time,
 * so a slow frame skips ahead instead of stretching the animation. Without a banner object the
 * block lasts just as long, but nothing moves and no sound plays.
 */
#include "game/battle/view/YourOpponentsTurnText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel {

void YourOpponentsTurnText::SetupView(engine::GameObject* banner, TextLocalizerUI* textLocUI, engine::Image* gradient) {
  _banner = engine::Ref<engine::GameObject>(banner);
  _textLocUI = engine::Ref<TextLocalizerUI>(textLocUI);
  _gradient = engine::Ref<engine::Image>(gradient);
  if (banner != nullptr) banner->SetActive(false);
}

void YourOpponentsTurnText::AnimateText(bool isPlayer) {
  Shown.Invoke(isPlayer);
  if (TextLocalizerUI* text = _textLocUI.get()) {
    text->SetLocalisedString(LocalisedString(isPlayer ? "id_your_turn" : "id_opponents_turn"));
  }
  StartRoutine(IE_Animate());
  if (_banner.get() != nullptr) StartRoutine(IE_Sound());
}

// The three phases, 0.2, 0.75 and 0.2 s, must add up to ANIMATION_DURATION, or the exit is cut
// short or lingers. x goes from -5000 to -50 at 0.2 s, 0 at 0.575 s, 50 at 0.95 s and 5000 at the
// end.
float YourOpponentsTurnText::BannerX(float t) const {
  if (t <= _appearDisappearTime) return -_outerXpos + (_outerXpos - _innerXpos) * (t / _appearDisappearTime);
  t -= _appearDisappearTime;
  if (t <= _slideTime) return -_innerXpos + 2.0f * _innerXpos * (t / _slideTime);
  t -= _slideTime;
  return _innerXpos + (_outerXpos - _innerXpos) * std::min(1.0f, t / _appearDisappearTime);
}

// Shares BannerX's phases: 0.25 at 0.1 s, 0.5 throughout the slide, 0 at the end.
float YourOpponentsTurnText::GradientAlpha(float t) const {
  if (t <= _appearDisappearTime) return _gradientAlpha * (t / _appearDisappearTime);
  t -= _appearDisappearTime;
  if (t <= _slideTime) return _gradientAlpha;
  t -= _slideTime;
  return _gradientAlpha * (1.0f - std::min(1.0f, t / _appearDisappearTime));
}

engine::Routine YourOpponentsTurnText::IE_Animate() {
  // A count, not a flag, keeps isAnimating true until the last of several overlapping runs ends.
  ++_animations;
  if (_inputBlocker) _inputBlocker->BlockInput();
  if (_banner.get() == nullptr) {
    // Nothing drawn: one wait, so a headless battle's clock can jump over it.
    co_await engine::WaitForSecondsRealtime(ANIMATION_DURATION);
    if (_inputBlocker) _inputBlocker->DeblockInput();
    --_animations;
    co_return;
  }
  if (engine::GameObject* banner = _banner.get()) banner->SetActive(true);
  const double start = time().unscaledTime();
  while (true) {
    const float t = static_cast<float>(time().unscaledTime() - start);
    // Looked up again each frame, as the object may be gone after a wait.
    if (engine::GameObject* banner = _banner.get()) {
      banner->transform().SetLocalPosition({BannerX(std::min(t, ANIMATION_DURATION)), 5.0f, 0.0f});
    }
    if (engine::Image* gradient = _gradient.get()) {
      engine::Color color = gradient->color();
      color.a = GradientAlpha(std::min(t, ANIMATION_DURATION));
      gradient->SetColor(color);
    }
    // Tested after drawing, so the end pose is applied before the banner is hidden.
    if (t >= ANIMATION_DURATION) break;
    co_await engine::NextFrame{};
  }
  if (engine::GameObject* banner = _banner.get()) banner->SetActive(false);
  if (_inputBlocker) _inputBlocker->DeblockInput();
  --_animations;
}

engine::Routine YourOpponentsTurnText::IE_Sound() {
  co_await engine::WaitForSecondsRealtime(_soundDelay);
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::DrumRoll);
}

}  // namespace vestrel
