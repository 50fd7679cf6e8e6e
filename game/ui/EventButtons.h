#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

// The stacked event buttons at the home screen's edge: the new-player benefits (first two weeks,
// first 30 campaign levels, until all are claimed) and the community invitation (online, from
// campaign level 20, until used). Re-evaluated on start and when the tutorial or the invitation
// popup asks.
class EventButtons : public engine::Component {
public:
  static constexpr float BUTTON_Y_OFFSET = 140.0f;
  static constexpr int NPB_MAX_DAYS_LOGGED_IN = 14;
  static constexpr int NPB_MAX_CAMPAIGN_LEVEL = 30;
  static constexpr int JD_MIN_CAMPAIGN_LEVEL_UNLOCKED = 20;

  void Setup(engine::GameObject* newPlayerBenefitsButton, engine::GameObject* joinDiscordButton);
  void UpdateUI();
  void ShowOrHideNewPlayerBenefitsButton();
  void ShowOrHideJoinDiscordButton();
  void SetButtonPositions();

protected:
  void Start() override { UpdateUI(); }

private:
  engine::Ref<engine::GameObject> _newPlayerBenefitsButton;
  engine::Ref<engine::GameObject> _joinDiscordButton;
};

}  // namespace vestrel
