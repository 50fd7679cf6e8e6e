/*
 * Connects a button, its label and image, and a decorative emblem to one click counter. Setup
 * stores the references, Start subscribes to the button and begins the endless tweens, and each
 * click then derives label, colour and sound pitch from the new count. References and services are
 * tested before use, so the controller also runs with some of them missing.
 */
#include "app/DemoController.h"

#include <array>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vestrel {

namespace {

constexpr std::array<const char*, 4> BUTTON_COLORS{"#2E86C1", "#27AE60", "#8E44AD", "#D35400"};

}  // namespace

// Only stores what it is given; it has to run before Start, which reads these fields once to load
// the sound, subscribe and start the tweens.
void DemoController::Setup(const DemoServices& services, engine::Button* button, engine::Image* buttonImage,
                           engine::Text* buttonLabel, engine::GameObject* emblem) {
  _services = services;
  _button = button;
  _buttonImage = buttonImage;
  _buttonLabel = buttonLabel;
  _emblem = emblem;
}

std::string DemoController::LabelFor(int clicks) {
  if (clicks == 0) return "Tap me";
  return fmt::format("Clicked <b>{}</b> {}", clicks, clicks == 1 ? "time" : "times");
}

// The palette repeats every four clicks: 5 clicks give index 1, "#27AE60". White stands in if a
// hex string does not parse.
engine::Color DemoController::ButtonColorFor(int clicks) {
  const char* hex = BUTTON_COLORS[static_cast<std::size_t>(clicks) % BUTTON_COLORS.size()];
  return engine::Color::FromHex(hex).value_or(engine::Color::White());
}

void DemoController::Start() {
  if (_services.clips) _clickSound = _services.clips->Load("Demo/click");
  // The handler captures this and is registered under it, the key by which OnDestroy removes it
  // again.
  if (_button) _button->onClick.Add(this, [this] { OnClicked(); });
  if (_buttonLabel) _buttonLabel->SetText(LabelFor(_clickCount));
  if (_buttonImage) _buttonImage->SetColor(ButtonColorFor(_clickCount));

  if (engine::GameObject* emblem = _emblem.get()) {
    auto& tweens = engine::Tweens::For(*this);
    // Literal rotation so the endless turn keeps going the same way round.
    tweens.Rotate(emblem->transform(), engine::Vector3{0.0f, 0.0f, -360.0f}, SPIN_SECONDS)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    // Yoyo plays the scale forward and then back, so a whole pulse lasts 1.6 seconds.
    tweens.Scale(emblem->transform(), PULSE_SCALE, PULSE_SECONDS)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void DemoController::Update() {
  if (_services.input && _services.input->GetKeyDown(engine::Key::Escape)) {
    spdlog::info("Demo: Escape pressed, quitting");
    engine().RequestQuit();
  }
}

// The button may be gone first, hence the test; if it lives on, it must not keep a handler that
// points at this controller.
void DemoController::OnDestroy() {
  if (_button) _button->onClick.Remove(this);
}

void DemoController::OnClicked() {
  ++_clickCount;
  if (_buttonLabel) _buttonLabel->SetText(LabelFor(_clickCount));
  if (_buttonImage) _buttonImage->SetColor(ButtonColorFor(_clickCount));
  if (_services.audio && _clickSound) {
    // A slightly different pitch each time keeps repeated clicks from sounding mechanical.
    float pitch = 1.0f + 0.02f * static_cast<float>(_clickCount % 4);
    // The pitch runs 1.02, 1.04, 1.06 over the first three clicks, returns to 1.00 on the fourth,
    // then repeats.
    _services.audio->PlayOneShot(_clickSound.get(), 0.8f, pitch);
  }
}

}  // namespace vestrel
