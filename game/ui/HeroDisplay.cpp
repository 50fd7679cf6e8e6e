/*
 * Shows the player record on the badge and keeps it current through events while enabled.
 * UpdateDisplay draws the stored level and experience at once, while a gain goes through
 * AnimateExpBar, which starts the animation that Update then advances each frame. Both paths write
 * the same level text and bar, so during an animation the next frame replaces whatever
 * UpdateDisplay drew. Parts that were not supplied are skipped.
 */
#include "game/ui/HeroDisplay.h"

#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/cards/HeroSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/ExpGainedPopup.h"

namespace vestrel {

void HeroDisplay::Setup(const Parts& parts) {
  _avatarIcon = parts.avatarIcon;
  _levelText = parts.levelText;
  _userDisplayName = parts.userDisplayName;
  _expBar = parts.expBar;
  _expGainedPopup = parts.expGainedPopup;
  // The badge may have been enabled before it had its parts.
  if (gameObject().activeInHierarchy()) UpdateDisplay();
}

void HeroDisplay::OnEnable() {
  // Listeners are registered under this object, and OnDisable removes them by the same key; one
  // added here needs its removal there.
  DatabaseLoginManager::DisplayNameUpdated.Add(this, [this] { UpdateDisplayName(); });
  PlayerData& player = SaveMaster::playerData();
  player.ExpGained.Add(this, [this](int gained) { AnimateExpBar(gained); });
  player.SelectedHeroUpdated.Add(this, [this] { SetAvatarIcon(); });
  UpdateDisplay();
}

void HeroDisplay::OnDisable() {
  DatabaseLoginManager::DisplayNameUpdated.Remove(this);
  PlayerData& player = SaveMaster::playerData();
  player.ExpGained.Remove(this);
  player.SelectedHeroUpdated.Remove(this);
  // A gain cut short is not resumed: the next enable draws the bar from the player record.
  _animation.Stop();
}

void HeroDisplay::UpdateDisplay() {
  const PlayerData& player = SaveMaster::playerData();
  if (engine::Text* level = _levelText.get()) level->SetText(std::to_string(player.heroLevel()));
  if (engine::Image* bar = _expBar.get()) {
    const int need = player.GetHeroExpToNextLevel();
    const bool top = player.heroLevel() >= GlobalSettingsSO::MAX_HERO_LEVEL;
    // At 30 of 120 experience the bar is a quarter full. The top level shows a full bar, and so
    // does a need of zero or less, which also keeps the division from running on zero.
    bar->SetFillAmount(top || need <= 0 ? 1.0f : static_cast<float>(player.heroExp()) / static_cast<float>(need));
  }
  SetAvatarIcon();
  UpdateDisplayName();
}

void HeroDisplay::SetAvatarIcon() {
  const HeroSO* hero = SaveMaster::playerData().GetSelectedHero();
  // With no hero selected the icon keeps the picture it had.
  if (engine::Image* icon = _avatarIcon.get(); icon != nullptr && hero != nullptr) {
    icon->SetTexturePath(hero->avatarSprite());
  }
}

std::string HeroDisplay::ShownName() {
  const std::string& saved = SaveMaster::arenaData().playerDisplayName();
  if (!saved.empty()) return saved;
  if (const auto& user = DatabaseLoginManager::user(); user && !user->displayName.empty()) return user->displayName;
  // If the key has no text in the table, the name is left empty.
  return LocalisationSystem::GetLocalisedValue(NO_NAME_KEY).value_or(std::string());
}

void HeroDisplay::UpdateDisplayName() {
  if (engine::Text* name = _userDisplayName.get()) name->SetText(ShownName());
}

void HeroDisplay::AnimateExpBar(int expGained) {
  if (ExpGainedPopup* popup = _expGainedPopup.get()) popup->Show(expGained);
  const PlayerData& player = SaveMaster::playerData();
  // The first step runs at once, on the values before the gain.
  if (_animation.Start(player.heroLevel(), player.heroExp(), player.GetHeroExpToNextLevel(),
                       player.GetHeroExpToNextNextLevel(), expGained)) {
    _animation.Step(0.0f);
  }
  ShowAnimation();
}

void HeroDisplay::Update() {
  if (!_animation.running()) return;
  // The running check comes before the step, so the values of the step that ends the animation are
  // still drawn; the frame after that returns early.
  _animation.Step(static_cast<float>(time().deltaTime()));
  ShowAnimation();
}

void HeroDisplay::ShowAnimation() {
  if (engine::Text* level = _levelText.get()) level->SetText(std::to_string(_animation.levelShown()));
  if (engine::Image* bar = _expBar.get()) bar->SetFillAmount(_animation.fill());
}

}  // namespace vestrel
