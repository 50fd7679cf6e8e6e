/*
 * Decides from the save and the online state which of the two event buttons shows, then places the
 * invitation. UpdateUI settles both visibilities before positioning, because the invitation's
 * place depends on whether the benefits button is active; a caller that runs a visibility check
 * alone must position afterwards.
 */
#include "game/ui/EventButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void EventButtons::Setup(engine::GameObject* newPlayerBenefitsButton, engine::GameObject* joinDiscordButton) {
  _newPlayerBenefitsButton = newPlayerBenefitsButton;
  _joinDiscordButton = joinDiscordButton;
}

void EventButtons::UpdateUI() {
  ShowOrHideNewPlayerBenefitsButton();
  ShowOrHideJoinDiscordButton();
  SetButtonPositions();
}

void EventButtons::ShowOrHideNewPlayerBenefitsButton() {
  const StatisticsData& statistics = SaveMaster::statisticsData();
  // Both limits are inclusive: 14 days logged in with 30 levels cleared still qualifies, a 15th
  // day or a 31st level does not.
  const bool active = SaveMaster::playerData().tutorialCompleted() &&
                      statistics.daysLoggedIn() <= NPB_MAX_DAYS_LOGGED_IN &&
                      statistics.campaignLevelsCleared() <= NPB_MAX_CAMPAIGN_LEVEL && !statistics.allNPBTasksCompleted();
  if (engine::GameObject* button = _newPlayerBenefitsButton.get()) button->SetActive(active);
}

void EventButtons::ShowOrHideJoinDiscordButton() {
  const bool active = TimeSystem::isOnline() && !SaveMaster::playerData().joinDiscordButtonClicked() &&
                      SaveMaster::campaignData().highestLevelUnlocked() >= JD_MIN_CAMPAIGN_LEVEL_UNLOCKED;
  if (engine::GameObject* button = _joinDiscordButton.get()) button->SetActive(active);
}

void EventButtons::SetButtonPositions() {
  engine::GameObject* joinDiscord = _joinDiscordButton.get();
  if (joinDiscord == nullptr) return;
  const engine::GameObject* benefits = _newPlayerBenefitsButton.get();
  // Reads the button's own flag, as set by the check before, so an inactive parent does not change
  // the result.
  const bool benefitsShown = benefits != nullptr && benefits->activeSelf();
  // Below a shown benefits button the invitation sits at y = -140; otherwise it moves up to 0.
  joinDiscord->transform().SetLocalPosition({0.0f, benefitsShown ? -BUTTON_Y_OFFSET : 0.0f, 0.0f});
}

}  // namespace vestrel
