/*
 * Builds a hero's avatar button and keeps its look in step with the save data and the click state.
 * Build creates the objects and hands them to Setup, which wires the click; SetHero and SetUI then
 * fill in the picture, mark and lock. A click travels from the avatar's button through
 * ButtonClicked to OnClick with the hero. Part references are checked before use, so a missing
 * part is skipped.
 */
#include "game/ui/general/HeroSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cards/HeroSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {
const engine::Color PLATE{0.89f, 0.83f, 0.71f, 1.0f};
const engine::Color CLICKED{0.976f, 0.835f, 0.431f, 1.0f};
const engine::Color SELECTED_MARK{0.180f, 0.490f, 0.310f, 1.0f};
const engine::Color LOCK_SHADE{0.1f, 0.08f, 0.07f, 0.55f};
const engine::Color LOCK{0.85f, 0.8f, 0.72f, 1.0f};
}  // namespace

HeroSelectButton* HeroSelectButton::Build(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                          float size, bool onlyInteractableWhenPurchased) {
  using namespace ui_parts;
  engine::GameObject* object = Place(parent, name, {0.5f, 0.5f}, position, {size, size});
  engine::Image* background = Fill(object, PLATE, true);
  // The avatar is smaller than the plate so that a rim stays visible to carry the click colour: at
  // size 100 it is 84 wide, leaving 8 on each side.
  engine::GameObject* avatarObject = Place(object, "Avatar", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.84f, size * 0.84f});
  engine::Image* avatar = Fill(avatarObject, engine::Color::White(), true);
  avatar->SetPreserveAspect(true);
  auto* button = avatarObject->AddComponent<engine::Button>();
  button->SetTargetGraphic(avatar);
  engine::GameObject* selected =
      Place(object, "Selected", {1.0f, 1.0f}, {-size * 0.14f, -size * 0.14f}, {size * 0.24f, size * 0.24f});
  Fill(selected, SELECTED_MARK);
  engine::GameObject* locked = Stretched(object, "Locked");
  Fill(locked, LOCK_SHADE);
  Fill(Place(locked, "Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.3f, size * 0.36f}), LOCK);
  auto* heroButton = object->AddComponent<HeroSelectButton>();
  heroButton->Setup({background, button, avatar, selected, locked}, CLICKED, PLATE, onlyInteractableWhenPurchased);
  return heroButton;
}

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
    // The handler captures a reference instead of a raw this, so a click that comes after this
    // component is destroyed finds null and does nothing.
    engine::Ref<HeroSelectButton> self(this);
    button->onClick.Add(this, [self] { if (HeroSelectButton* b = self.get()) b->ButtonClicked(); });
  }
}

// SetHero only stores the pointer, so SetUI has to follow it before the button shows the new hero.
// With no hero set, the avatar keeps its last texture and both the mark and the lock are hidden.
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
  if (engine::GameObject* locked = _lockedIcon.get()) locked->SetActive(_hero != nullptr && !owned);
  // With the flag off, the button's interactable state is left as it was, not set to true.
  if (engine::Button* button = _avatarButton.get(); button != nullptr && _onlyInteractableWhenPurchased) {
    button->SetInteractable(owned);
  }
}

// Repaints the background alone and doesn't touch the save data, which is enough when only the
// shown hero changes. A button without a hero doesn't count as clicked, even when heroShown is
// null too.
void HeroSelectButton::SetIsClickedUI(const HeroSO* heroShown) {
  _isClicked = _hero != nullptr && _hero == heroShown;
  if (engine::Image* background = _clickedBackground.get()) {
    background->SetColor(_isClicked ? _clickedColor : _notClickedColor);
  }
}

// Only stores the colour; the background changes at the next SetUI or SetIsClickedUI. Without
// global settings the previous clicked colour stays.
void HeroSelectButton::SetDynamicOrClickedColor(bool fixedColor) {
  if (const GlobalSettingsSO* global = SOLibrary::globalSettings()) {
    _clickedColor = fixedColor ? global->fixedHeroColor() : global->dynamicHeroColor();
  }
}

void HeroSelectButton::ButtonClicked() {
  if (_hero != nullptr) OnClick.Invoke(_hero);
}

// A missing button counts as interactable.
bool HeroSelectButton::interactable() const {
  const engine::Button* button = _avatarButton.get();
  return button == nullptr || button->interactable();
}

}  // namespace vestrel
