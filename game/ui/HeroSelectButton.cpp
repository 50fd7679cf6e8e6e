/*
 * Paints one hero's avatar button from the player record and passes its taps on together with the
 * hero. SetUI refreshes the background, avatar, icons and interactability, while SetIsClickedUI
 * repaints the background alone. Setup must come first, as it supplies the parts and colours and
 * hooks the click.
 */
#include "game/ui/HeroSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cards/HeroSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void HeroSelectButton::Setup(const Parts& parts, engine::Color clickedColor, engine::Color notClickedColor,
                             bool onlyInteractableWhenPurchased) {
  _clickedBackground = parts.clickedBackground;
  _avatarButton = parts.avatarButton;
  _avatarImage = parts.avatarImage;
  _selectedIcon = parts.selectedIcon;
  _lockedIcon = parts.lockedIcon;
  _clickedColor = clickedColor;
  _notClickedColor = notClickedColor;
  _onlyInteractableWhenPurchased = onlyInteractableWhenPurchased;
  if (engine::Button* button = _avatarButton.get()) {
    // The handler reaches the component through a Ref and tests it, so a click does nothing once
    // that Ref is empty.
    engine::Ref<HeroSelectButton> self(this);
    button->onClick.Add(this, [self] { if (HeroSelectButton* b = self.get()) b->ButtonClicked(); });
  }
}

void HeroSelectButton::SetUI(bool isClicked) {
  _isClicked = isClicked;
  if (engine::Image* background = _clickedBackground.get()) {
    background->SetColor(isClicked ? _clickedColor : _notClickedColor);
  }
  PlayerData& player = SaveMaster::playerData();
  const bool owned = player.IsHeroPurchased(_hero);
  if (engine::Image* avatar = _avatarImage.get(); avatar != nullptr && _hero != nullptr) {
    avatar->SetTexturePath(_hero->avatarSprite());
  }
  if (engine::GameObject* selected = _selectedIcon.get()) {
    selected->SetActive(_hero != nullptr && _hero == player.GetSelectedHero());
  }
  // Without a hero neither the lock nor the selected icon shows.
  if (engine::GameObject* locked = _lockedIcon.get()) locked->SetActive(_hero != nullptr && !owned);
  // Without the flag the interactable state is left as it is, so being unowned does not by itself
  // block a tap.
  if (engine::Button* button = _avatarButton.get(); button != nullptr && _onlyInteractableWhenPurchased) {
    button->SetInteractable(owned);
  }
}

void HeroSelectButton::SetIsClickedUI(const HeroSO* heroShown) {
  // The null test keeps a button without a hero from lighting up when no hero is shown either.
  _isClicked = _hero != nullptr && _hero == heroShown;
  if (engine::Image* background = _clickedBackground.get()) {
    background->SetColor(_isClicked ? _clickedColor : _notClickedColor);
  }
}

void HeroSelectButton::SetDynamicOrClickedColor(bool fixedColor) {
  if (const GlobalSettingsSO* global = SOLibrary::globalSettings()) {
    // This only stores the colour; it becomes visible at the next SetUI or SetIsClickedUI.
    _clickedColor = fixedColor ? global->fixedHeroColor() : global->dynamicHeroColor();
  }
}

void HeroSelectButton::ButtonClicked() {
  if (_hero != nullptr) OnClick.Invoke(_hero);
}

bool HeroSelectButton::interactable() const {
  const engine::Button* button = _avatarButton.get();
  return button == nullptr || button->interactable();
}

}  // namespace vestrel
