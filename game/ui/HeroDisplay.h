#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/HeroExpAnimation.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ExpGainedPopup;

// The player's profile badge: the selected hero's avatar, the hero level, the experience bar and
// the display name. A gain of experience fills the bar at 20 points a second.
class HeroDisplay : public engine::Component {
public:
  static constexpr float ANIMATION_SPEED = HeroExpAnimation::ANIMATION_SPEED;

  struct Parts {
    engine::Image* avatarIcon = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* userDisplayName = nullptr;
    engine::Image* expBar = nullptr;
    ExpGainedPopup* expGainedPopup = nullptr;
  };
  void Setup(const Parts& parts);

  void UpdateDisplay();
  void SetAvatarIcon();
  // What the badge calls the player: the arena display name from the save, else the signed-in
  // database user's, else the table's word for a player (before any sign-in named one).
  static constexpr const char* NO_NAME_KEY = "id_badge_player";
  static std::string ShownName();
  void UpdateDisplayName();
  // Called before the gain is added to the player record, so it reads the values before it.
  void AnimateExpBar(int expGained);

  const HeroExpAnimation& animation() const { return _animation; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void ShowAnimation();

  engine::Ref<engine::Image> _avatarIcon;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _userDisplayName;
  engine::Ref<engine::Image> _expBar;
  engine::Ref<ExpGainedPopup> _expGainedPopup;
  HeroExpAnimation _animation;
};

}  // namespace vestrel
