/*
 * Couples a button to its localised caption, its caption colours and a click sound. Setup stores
 * the parts, and Initialize prepares them once, from Start or from SetInteractable, whichever
 * comes first.
 */
#include "game/ui/general/TextButton.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

void TextButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_buttonText);
  // The flag comes over with the copy; clearing it lets the clone add its own sound handler to its
  // own button.
  _initialized = false;
}

void TextButton::Setup(engine::Button* button, TextLocalizerUI* buttonText, SoundType soundType) {
  if (_button.get() != nullptr) _button->onClick.Remove(this);
  _button = button;
  _buttonText = buttonText;
  _soundType = soundType;
  _initialized = false;
}

void TextButton::Start() { Initialize(); }

void TextButton::Initialize() {
  // The caption colour must be read before SetInteractable overwrites it; a second read could take
  // the dimmed colour for the normal one.
  if (_initialized) return;
  if (TextLocalizerUI* caption = _buttonText.get()) {
    if (engine::Text* text = caption->textField()) _textColorInteractable = text->color();
  }
  // The disabled colour differs only in alpha: (1, 1, 1, 1) with a disabled alpha of 0.5 gives (1,
  // 1, 1, 0.5).
  _textColorNotInteractable = _textColorInteractable;
  if (_button.get() != nullptr) {
    _textColorNotInteractable.a = _button->colors().disabledColor.a;
    _button->onClick.Remove(this);
    _button->onClick.Add(this, [this] { PlaySound(); });
  }
  _initialized = true;
}

bool TextButton::interactable() const { return _button.get() != nullptr && _button->interactable(); }

void TextButton::SetInteractable(bool interactable) {
  Initialize();
  if (_button.get() != nullptr) _button->SetInteractable(interactable);
  if (TextLocalizerUI* caption = _buttonText.get()) {
    caption->SetColor(interactable ? _textColorInteractable : _textColorNotInteractable);
  }
}

void TextButton::SetText(LocalisedString localisedString) {
  if (TextLocalizerUI* caption = _buttonText.get()) caption->SetLocalisedString(std::move(localisedString));
}

void TextButton::SetLocalisedStringAmount(int amount) {
  if (TextLocalizerUI* caption = _buttonText.get()) caption->SetAmount(amount);
}

void TextButton::PlaySound() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(_soundType);
}

}  // namespace vestrel
