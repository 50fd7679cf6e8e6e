/*
 * Forwards a click on the wired engine button to OnClick after a click sound, and paints the parts
 * in the colours a caller passes. Setup has to run before clicks can arrive, and SetUI skips
 * whichever parts are null.
 */
#include "game/ui/general/HeaderButton.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

void HeaderButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_tmpro);
  map.Remap(_icon);
  map.Remap(_iconBackground);
}

void HeaderButton::Setup(engine::Button* button, engine::Text* tmpro, engine::Image* icon,
                         engine::Image* iconBackground) {
  // The old button drops this object's handler first, so a second Setup, even with the same
  // button, doesn't make one click raise OnClick twice.
  if (_button.get() != nullptr) _button->onClick.Remove(this);
  _button = button;
  _tmpro = tmpro;
  _icon = icon;
  _iconBackground = iconBackground;
  if (button != nullptr) button->onClick.Add(this, [this] { ButtonClicked(); });
}

void HeaderButton::ButtonClicked() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
  OnClick.Invoke(*this);
}

void HeaderButton::SetUI(engine::Color iconOrTextColor, engine::Color backgroundColor, bool interactable) {
  if (_icon.get() != nullptr) _icon->SetColor(iconOrTextColor);
  if (_tmpro.get() != nullptr) _tmpro->SetColor(iconOrTextColor);
  if (_iconBackground.get() != nullptr) _iconBackground->SetColor(backgroundColor);
  if (_button.get() != nullptr) _button->SetInteractable(interactable);
}

}  // namespace vestrel
