/*
 * Carries a chosen campaign level from the preview to the battle, and pays out chest rewards.
 * SetCombatData must succeed before StartBattle, which uses the opponent, rewards and background
 * stored there. Chest claims are static and work directly on the save.
 */
#include "game/campaign/CampaignManager.h"

#include <algorithm>
#include <span>

#include <spdlog/spdlog.h>

#include "game/app/LevelManager.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/battle/rules/GameMode.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

std::optional<EnemyData> CampaignManager::GetEnemyData(const CampaignSettingsSO& settings, int campaignLevel) {
  const EnemyConfigSO* config = settings.GetEnemyConfig(campaignLevel);
  if (config == nullptr) return std::nullopt;
  return EnemyData(*config, settings.GetDifficulty(campaignLevel), settings.maxAICardLevel());
}

bool CampaignManager::SetCombatData(int campaignLevel, BackgroundType backgroundType) {
  const CampaignSettingsSO* settings = SOLibrary::campaignSettings();
  if (settings == nullptr) {
    spdlog::error("CampaignManager: no campaign settings; level {} cannot be fought", campaignLevel);
    return false;
  }
  if (campaignLevel < 1 || campaignLevel > CampaignData::AMT_OF_LEVELS) {
    spdlog::error("CampaignManager: level {} is not a campaign level", campaignLevel);
    return false;
  }
  // The opponent is fetched before a field is written, so a refused level leaves the previous
  // choice whole.
  std::optional<EnemyData> enemy = GetEnemyData(*settings, campaignLevel);
  if (!enemy) return false;
  _levelShown = campaignLevel;
  // Rewards depend on the highest unlocked level at this moment, so the preview and the later
  // victory use the same list.
  _rewardsShown = settings->GetLevelRewards(campaignLevel, SaveMaster::campaignData().highestLevelUnlocked());
  _enemyData = std::move(enemy);
  _backgroundType = backgroundType;
  return true;
}

std::function<void()> CampaignManager::VictoryAction() const {
  // The list is copied into the action, so it stays valid without this manager and does not change
  // when another level is chosen.
  return [rewards = _rewardsShown] {
    SaveMaster::inventory().AddBattleRewards(std::span<const ItemData>(rewards));
  };
}

bool CampaignManager::StartBattle(int deckNrSelected, float dragControllerYpos) {
  if (!_enemyData || _levelShown < 1) {
    spdlog::error("CampaignManager: no level chosen; the battle does not start");
    return false;
  }
  if (_levelManager == nullptr) {
    spdlog::error("CampaignManager: no level manager; the battle does not start");
    return false;
  }
  // The level and the map position go into the campaign data before the scene is loaded, since the
  // map may be gone afterwards.
  CampaignData& campaign = SaveMaster::campaignData();
  campaign.SetLevelBeingChallenged(_levelShown);
  campaign.SetDragControllerYpos(dragControllerYpos);
  _levelManager->LoadBattleScene(GameMode::Campaign, deckNrSelected, *_enemyData, _backgroundType, VictoryAction(),
                                 nullptr);
  return true;
}

bool CampaignManager::ClaimChestReward(int chestNumber, int rewardIndex) {
  CampaignData& campaign = SaveMaster::campaignData();
  // The claimed test is what stops a second tap from paying twice.
  if (!campaign.GetChestRewardAvailable(chestNumber, rewardIndex) || campaign.GetChestRewardClaimed(chestNumber, rewardIndex)) {
    return false;
  }
  const CampaignSettingsSO* settings = SOLibrary::campaignSettings();
  // Without settings the list is empty, so the range check below refuses any index and nothing is
  // marked.
  const std::vector<ItemData> rewards = settings != nullptr ? settings->GetChestRewards(chestNumber) : std::vector<ItemData>{};
  if (rewardIndex < 0 || static_cast<std::size_t>(rewardIndex) >= rewards.size()) {
    spdlog::error("CampaignManager: chest {} has no reward {}; nothing is claimed", chestNumber, rewardIndex);
    return false;
  }
  // Item and claimed mark are both set before the save is requested, so that save can hold the two
  // together.
  SaveMaster::inventory().AddItem(rewards[static_cast<std::size_t>(rewardIndex)]);
  campaign.SetChestRewardClaimed(chestNumber, rewardIndex);
  SaveMaster::RequestLocalSave();
  return true;
}

float CampaignManager::ChestFill(int chestNumber) {
  const CampaignData& campaign = SaveMaster::campaignData();
  const int target = campaign.starsPerChest();
  // A chest that can hold no stars counts as full. Otherwise 15 stars of 30 give 0.5, and a
  // surplus is cut to 1.
  if (target <= 0) return 1.0f;
  return std::clamp(static_cast<float>(campaign.GetAmountOfStars(chestNumber)) / static_cast<float>(target), 0.0f, 1.0f);
}

}  // namespace vestrel
