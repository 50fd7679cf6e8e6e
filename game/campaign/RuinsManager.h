#pragma once

#include <functional>
#include <vector>

#include "game/content/TimeSpan.h"
#include "game/items/ItemData.h"
#include "game/saving/data/EnemyData.h"

namespace vestrel {

class LevelManager;
class RuinsSettingsSO;

// The ruins' rules: the challenge level picked (1 ... 10), the boss as the only opponent card, the
// daily closing after a win, the battle start whose victory stamps the day and parks the rewards, and
// the building upgrade for gold, wood and stone.
class RuinsManager {
public:
  // Starts at the challenge level fought last.
  explicit RuinsManager(LevelManager* levelManager);

  // No hero, hero level 1, one card: the boss's melee form at the challenge level.
  static EnemyData GetEnemyData(const RuinsSettingsSO& settings, int challengeLevel);
  // Open when no win lies on the game clock's today.
  static bool IsReady();
  // Until the game clock's next midnight; zero while open.
  static TimeSpan TimeUntilOpen();
  // The rewards of the challenge level at the building level now.
  static std::vector<ItemData> GetRewards(int challengeLevel);

  int challengeLevel() const { return _challengeLevel; }
  void NextChallengeLevel();
  void PreviousChallengeLevel();

  // Remembers the level and starts the ruins battle; false (logged) without settings, boss or
  // level manager, or while closed.
  bool ChallengeUlmecatl(int deckNrSelected);
  // A won challenge: today is stamped, the statistic may rise, the rewards (at the building level of
  // that moment) go to the pending battle rewards. A loss does nothing, so the day stays open.
  static std::function<void()> VictoryAction(int challengeLevel);

  struct UpgradeCost {
    int gold = 0;
    int wood = 0;
    int stone = 0;
  };
  static UpgradeCost CostFrom(int buildingLevel);
  static bool CanUpgrade();
  // Pays and raises the building level; false (nothing changes) when it cannot.
  static bool Upgrade();

private:
  LevelManager* _levelManager = nullptr;
  int _challengeLevel = 1;
};

}  // namespace vestrel
