/*
 * Sets the texture of one UI image by battlefield type and fades that image's colour. Setup must
 * hand over the image first; without it, or once it is gone, the setters and the fade leave the
 * screen alone. SetToBlack and FadeIn share one routine handle, so at most one fade runs. FadeIn
 * starts from whatever colour the image has, so a fade out of black is SetToBlack followed by
 * FadeIn.
 */
#include "game/battle/view/BattlefieldBackground.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/battle/rules/CombatSettings.h"

namespace vestrel {

std::string BattlefieldBackground::PicturePath(BackgroundType backgroundType) {
  // The starting name also serves values that match no case, so the path is complete for them too.
  const char* name = "Plains";
  switch (backgroundType) {
    case BackgroundType::Jungle: name = "Jungle"; break;
    case BackgroundType::Sea: name = "Sea"; break;
    case BackgroundType::Plains: name = "Plains"; break;
    case BackgroundType::Wasteland: name = "Wasteland"; break;
    case BackgroundType::FrostyTundra: name = "FrostyTundra"; break;
    case BackgroundType::Arena: name = "Arena"; break;
    case BackgroundType::Temple: name = "Temple"; break;
    case BackgroundType::UpperMictlan: name = "UpperMictlan"; break;
    case BackgroundType::LowerMictlan: name = "LowerMictlan"; break;
    case BackgroundType::Ruins: name = "Ruins"; break;
    case BackgroundType::Rocky: name = "Rocky"; break;
    case BackgroundType::Volcanic: name = "Volcanic"; break;
  }
  return std::string("Pictures/Backgrounds/") + name;
}

void BattlefieldBackground::Setup(engine::Image* background, bool setFromCombatSettings) {
  _background = engine::Ref<engine::Image>(background);
  _setFromCombatSettings = setFromCombatSettings;
}

void BattlefieldBackground::SetFadeIn(engine::Color fadeInColor, float fadeInTime) {
  _fadeInColor = fadeInColor;
  _fadeInTime = fadeInTime;
}

void BattlefieldBackground::Start() {
  if (_setFromCombatSettings) SetBackground(CombatSettings::backgroundType());
}

void BattlefieldBackground::SetBackground(BackgroundType backgroundType) {
  if (engine::Image* image = _background.get()) image->SetTexturePath(PicturePath(backgroundType));
}

void BattlefieldBackground::SetToBlack() {
  // A fade still running would write its own colour over the black on its next frame.
  StopRoutine(_fade);
  if (engine::Image* image = _background.get()) image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void BattlefieldBackground::FadeIn() {
  StopRoutine(_fade);
  _fade = StartRoutine(IE_FadeIn());
}

engine::Routine BattlefieldBackground::IE_FadeIn() {
  engine::Image* image = _background.get();
  if (image == nullptr) co_return;
  const engine::Color from = image->color();
  const double start = time().time();
  while (true) {
    // The image is looked up again after each wait, because it may have been destroyed between two
    // frames.
    engine::Image* fading = _background.get();
    if (fading == nullptr) co_return;
    // A time of zero or less jumps straight to the end and avoids the division. With 0.5 seconds,
    // 0.125 seconds after the start give p = 0.25, so a channel going from 0 to 1 stands at 0.25.
    const float p = _fadeInTime <= 0.0f
                        ? 1.0f
                        : static_cast<float>(std::clamp((time().time() - start) / _fadeInTime, 0.0, 1.0));
    fading->SetColor(engine::Color{from.r + (_fadeInColor.r - from.r) * p, from.g + (_fadeInColor.g - from.g) * p,
                                   from.b + (_fadeInColor.b - from.b) * p, from.a + (_fadeInColor.a - from.a) * p});
    // The check comes after the colour is set, so the last step, with p at exactly 1, is drawn
    // before the loop ends.
    if (p >= 1.0f) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace vestrel
