#pragma once

#include <array>
#include <vector>

#include "game/content/FieldEntry.h"

namespace vestrel {

class StatisticsData;

// The campaign's progress: the highest level open, the level being fought, the three conditions
// (stars) met per level, the chest rewards claimed and the map's scroll position.
class CampaignData {
public:
  static constexpr int AMT_OF_LEVELS = 150;
  static constexpr int AMT_OF_CONDITIONS_PER_LEVEL = 3;
  static constexpr int AMT_OF_LEVELS_PER_CHEST = 10;
  static constexpr int AMT_OF_CHEST_REWARDS = 3;
  static constexpr int AMT_OF_CHESTS = AMT_OF_LEVELS / AMT_OF_LEVELS_PER_CHEST;

  int starsPerChest() const { return AMT_OF_LEVELS_PER_CHEST * AMT_OF_CONDITIONS_PER_LEVEL; }

  void SetDragControllerYpos(float value) { _dragControllerYpos = value; }
  void SetLevelBeingChallenged(int level) { _levelBeingChallenged = level; }

  // Records a won battle of the level being challenged: opens the next level (telling the
  // statistics the levels cleared) and sets the conditions given as true; stars are only gained.
  // A level outside 1 ... 150 (a damaged save) is logged and changes nothing.
  void SetLevelCompleted(bool firstConditionCompleted, bool secondConditionCompleted, bool thirdConditionCompleted,
                         StatisticsData& statistics);

  // Levels 1 ... 150, chests 1 ... 15, rewards 0 ... 2; anything else reads as not met / not claimed.
  std::array<bool, 3> GetConditionsCompleted(int level) const;
  int GetAmountOfStars(int chestNumber) const;
  void SetChestRewardClaimed(int chestNumber, int rewardIndex);
  bool GetChestRewardClaimed(int chestNumber, int rewardIndex) const;
  bool GetChestRewardAvailable(int chestNumber, int rewardIndex) const;
  bool GetAllChestRewardsClaimed(int chestNumber) const;

  // Brings the flag lists of older saves to their full sizes, each old flag at its old index.
  void FixArraySizesV1300();

#define VESTREL_CAMPAIGN_DATA_FIELDS(FIELD)                                                        \
  FIELD(float, dragControllerYpos, 0.0f)                                                            \
  FIELD(int, highestLevelUnlocked, 1, Between(1, AMT_OF_LEVELS + 1))                               \
  FIELD(int, levelBeingChallenged, 0)                                                               \
  FIELD(std::vector<bool>, conditionsCompleted,                                                     \
        (std::vector<bool>(AMT_OF_LEVELS * AMT_OF_CONDITIONS_PER_LEVEL, false)))                    \
  FIELD(std::vector<bool>, chestRewardsClaimed, (std::vector<bool>(AMT_OF_CHESTS * AMT_OF_CHEST_REWARDS, false)))
  VESTREL_RECORD_FIELDS(CampaignData, VESTREL_CAMPAIGN_DATA_FIELDS);

  void SetHighestLevelUnlocked(int level, StatisticsData& statistics);
  static bool IsChestReward(int chestNumber, int rewardIndex);
  bool ConditionFlag(std::size_t index) const;
};

}  // namespace vestrel
