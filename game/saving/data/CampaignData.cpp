/*
 * Keeps campaign stars and chest claims in two flat flag lists, addressed by arithmetic on level
 * and chest numbers that start at 1. SetLevelBeingChallenged must come before SetLevelCompleted,
 * which takes its level from that field. Methods that set a flag first grow the lists to full
 * size, while the readers treat a flag past the end as false, so short lists from older saves work
 * in both.
 */
#include "game/saving/data/CampaignData.h"

#include <spdlog/spdlog.h>

#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

void FitTo(std::vector<bool>& flags, std::size_t size) {
  // Only grows: a list that is already long enough keeps its length and its flags.
  if (flags.size() < size) {
    flags.resize(size, false);
  }
}

}  // namespace

void CampaignData::SetLevelCompleted(bool firstConditionCompleted, bool secondConditionCompleted,
                                     bool thirdConditionCompleted, StatisticsData& statistics) {
  const int level = _levelBeingChallenged;
  // The field starts at 0, so a result with no level chosen is refused here too.
  if (level < 1 || level > AMT_OF_LEVELS) {
    spdlog::error("CampaignData: level being challenged is {}, not 1 to {}; the result is not recorded", level,
                  AMT_OF_LEVELS);
    return;
  }
  SetHighestLevelUnlocked(level, statistics);
  FixArraySizesV1300();
  // Level 12 starts at 3 * 11 = 33 and owns flags 33 to 35.
  const std::size_t first = static_cast<std::size_t>(AMT_OF_CONDITIONS_PER_LEVEL * (level - 1));
  const bool given[3] = {firstConditionCompleted, secondConditionCompleted, thirdConditionCompleted};
  for (std::size_t k = 0; k < 3; ++k) {
    if (given[k]) {
      _conditionsCompleted[first + k] = true;
    }
  }
}

void CampaignData::SetHighestLevelUnlocked(int level, StatisticsData& statistics) {
  // Winning an older level again changes nothing: with level 6 open, winning level 3 stops here
  // since 6 >= 4. Winning level 150 stores 151, the top of the field's range, and reports 150
  // levels cleared.
  if (_highestLevelUnlocked >= level + 1) {
    return;
  }
  _highestLevelUnlocked = level + 1;
  statistics.SetCampaignLevelsCleared(_highestLevelUnlocked - 1);
}

bool CampaignData::ConditionFlag(std::size_t index) const {
  return index < _conditionsCompleted.size() && _conditionsCompleted[index];
}

std::array<bool, 3> CampaignData::GetConditionsCompleted(int level) const {
  std::array<bool, 3> result{false, false, false};
  if (level < 1 || level > AMT_OF_LEVELS) {
    return result;
  }
  const std::size_t first = static_cast<std::size_t>(AMT_OF_CONDITIONS_PER_LEVEL * (level - 1));
  for (std::size_t k = 0; k < 3; ++k) {
    result[k] = ConditionFlag(first + k);
  }
  return result;
}

int CampaignData::GetAmountOfStars(int chestNumber) const {
  if (chestNumber < 1 || chestNumber > AMT_OF_CHESTS) {
    return 0;
  }
  // Chest 2 counts flags 30 to 59, the stars of levels 11 to 20.
  const std::size_t perChest = static_cast<std::size_t>(starsPerChest());
  const std::size_t first = perChest * static_cast<std::size_t>(chestNumber - 1);
  int stars = 0;
  for (std::size_t i = first; i < first + perChest; ++i) {
    stars += ConditionFlag(i) ? 1 : 0;
  }
  return stars;
}

bool CampaignData::IsChestReward(int chestNumber, int rewardIndex) {
  return chestNumber >= 1 && chestNumber <= AMT_OF_CHESTS && rewardIndex >= 0 && rewardIndex < AMT_OF_CHEST_REWARDS;
}

void CampaignData::SetChestRewardClaimed(int chestNumber, int rewardIndex) {
  if (!IsChestReward(chestNumber, rewardIndex)) {
    spdlog::error("CampaignData: no chest reward {} of chest {}", rewardIndex, chestNumber);
    return;
  }
  FixArraySizesV1300();
  // Reward 1 of chest 3 is flag 3 * 2 + 1 = 7.
  _chestRewardsClaimed[static_cast<std::size_t>(AMT_OF_CHEST_REWARDS * (chestNumber - 1) + rewardIndex)] = true;
}

bool CampaignData::GetChestRewardClaimed(int chestNumber, int rewardIndex) const {
  if (!IsChestReward(chestNumber, rewardIndex)) {
    return false;
  }
  const auto index = static_cast<std::size_t>(AMT_OF_CHEST_REWARDS * (chestNumber - 1) + rewardIndex);
  return index < _chestRewardsClaimed.size() && _chestRewardsClaimed[index];
}

bool CampaignData::GetChestRewardAvailable(int chestNumber, int rewardIndex) const {
  if (!IsChestReward(chestNumber, rewardIndex)) {
    return false;
  }
  // Rewards 0, 1 and 2 need 10, 20 and 30 stars. Whether the reward was already claimed plays no
  // part in the answer.
  return GetAmountOfStars(chestNumber) >= (rewardIndex * starsPerChest() + starsPerChest()) / AMT_OF_CHEST_REWARDS;
}

bool CampaignData::GetAllChestRewardsClaimed(int chestNumber) const {
  for (int reward = 0; reward < AMT_OF_CHEST_REWARDS; ++reward) {
    if (!GetChestRewardClaimed(chestNumber, reward)) {
      return false;
    }
  }
  return true;
}

void CampaignData::FixArraySizesV1300() {
  FitTo(_conditionsCompleted, static_cast<std::size_t>(AMT_OF_LEVELS * AMT_OF_CONDITIONS_PER_LEVEL));
  FitTo(_chestRewardsClaimed, static_cast<std::size_t>(AMT_OF_CHESTS * AMT_OF_CHEST_REWARDS));
}

}  // namespace vestrel
