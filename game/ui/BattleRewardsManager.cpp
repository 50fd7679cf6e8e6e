/*
 * Moves pending battle rewards from the inventory into the rewards popup, then shows those still
 * unclaimed.
 */
#include "game/ui/BattleRewardsManager.h"

#include <vector>

#include "game/saving/data/Inventory.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/RewardsDisplayer.h"

namespace vestrel {

void BattleRewardsManager::Start() {
  if (SaveMaster::rankedPvPData().holdBattleRewardsManager()) return;
  CheckBattleAndUnclaimedRewards();
}

void BattleRewardsManager::CheckBattleAndUnclaimedRewards() {
  RewardsDisplayer* displayer = _rewardsDisplayer.get();
  if (displayer == nullptr) return;
  Inventory& inventory = SaveMaster::inventory();
  if (inventory.hasBattleRewards()) {
    // Taken as a copy, so that clearing the pending list cannot empty what ShowAndAdd receives.
    const std::vector<ItemData> rewards = inventory.battleRewards();
    // Parked as unclaimed before the pending list empties; ShowAndAdd writes both in one save.
    inventory.ClearBattleRewards();
    displayer->ShowAndAdd(rewards);
  }
  // Also runs without new battle rewards, so ones left from an earlier session are shown.
  if (inventory.hasUnclaimedRewards()) displayer->ShowUnclaimedRewards();
}

}  // namespace vestrel
