/*
 * Declares the component through which a screen changes a button's caption and usability; the
 * parts come from Setup, and the setters skip one that is missing.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/localisation/LocalisedString.h"
#include "game/sfx/SoundType.h"

namespace engine {
class Button;
}

namespace vestrel {

class TextLocalizerUI;

// A button with a localised caption, whose colour shows whether it can be used, and a sound on
// every click.
class TextButton : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextButton>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Button* button, TextLocalizerUI* buttonText, SoundType soundType = SoundType::Click);
  void SetInteractable(bool interactable);
  void SetText(LocalisedString localisedString);
  void SetLocalisedStringAmount(int amount);
  void PlaySound();

  engine::Button* button() const { return _button.get(); }
  TextLocalizerUI* buttonText() const { return _buttonText.get(); }
  bool interactable() const;

protected:
  void Start() override;
  // Does its work once after a Setup or a clone; later calls return at once.
  void Initialize();

private:
  engine::Ref<engine::Button> _button;
  engine::Ref<TextLocalizerUI> _buttonText;
  SoundType _soundType = SoundType::Click;
  // Stays white when there is no caption text to read a colour from.
  engine::Color _textColorInteractable = engine::Color::White();
  engine::Color _textColorNotInteractable = engine::Color::White();
  // False means the colours and the click sound still have to be set up from the current parts.
  bool _initialized = false;
};

}  // namespace vestrel
