/*
 * Runs the daily ruins challenge and the upgrade of the ruins building on top of the save data.
 * The chosen challenge level lives in the manager and is written to the save when a battle starts.
 * Victory is handled by a separate action passed to the level manager, which records the
 * completion and pays the rewards. Rewards depend on both the challenge level and the building
 * level, so upgrading changes what a win gives.
 */
#include "game/campaign/RuinsManager.h"

#include <algorithm>
#include <span>

#include <spdlog/spdlog.h>

#include "game/app/LevelManager.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/battle/rules/GameMode.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// An item missing from the library counts as zero owned, so any positive price in it cannot be
// met.
int Owned(const char* itemName) {
  const ItemSO* item = SOLibrary::GetItemSO(itemName);
  return item != nullptr ? SaveMaster::inventory().GetItemAmount(*item) : 0;
}

// A price of zero or less succeeds without touching the inventory, but an unknown item name fails
// whatever the amount.
bool Remove(const char* itemName, int amount) {
  const ItemSO* item = SOLibrary::GetItemSO(itemName);
  return item != nullptr && (amount <= 0 || SaveMaster::inventory().RemoveItem(ItemData(*item, amount)));
}

}  // namespace

// Starts from the last level challenged, clamped so that a saved value outside the current range
// still gives a playable level.
RuinsManager::RuinsManager(LevelManager* levelManager)
    : _levelManager(levelManager),
      _challengeLevel(std::clamp(SaveMaster::establishmentData().lastRuinsChallengeLevel(),
                                 RuinsSettingsSO::MIN_CHALLENGE_LEVEL, RuinsSettingsSO::MAX_CHALLENGE_LEVEL)) {}

// The challenge level becomes the level of the boss card. Without a boss the card list is empty,
// which is why ChallengeUlmecatl checks for one first.
EnemyData RuinsManager::GetEnemyData(const RuinsSettingsSO& settings, int challengeLevel) {
  std::vector<CardData> cards;
  if (const CardSO* boss = settings.ulmecatlMelee()) cards.emplace_back(boss->objectName(), challengeLevel, -1);
  return EnemyData(std::string(), 1, std::move(cards));
}

bool RuinsManager::IsReady() { return SaveMaster::establishmentData().IsRuinsChallengeReady(); }

TimeSpan RuinsManager::TimeUntilOpen() { return IsReady() ? TimeSpan() : TimeSystem::GetTimeUntilNextDay(); }

// Uses the building level at the moment of the call, so a preview and a later payout match only
// while that level stays the same.
std::vector<ItemData> RuinsManager::GetRewards(int challengeLevel) {
  const RuinsSettingsSO* settings = SOLibrary::ruinsSettings();
  if (settings == nullptr) return {};
  return settings->GetRewards(challengeLevel, SaveMaster::establishmentData().ruinsLevel());
}

// Stops at the maximum instead of wrapping round, as PreviousChallengeLevel does at the minimum.
void RuinsManager::NextChallengeLevel() {
  _challengeLevel = std::min(_challengeLevel + 1, RuinsSettingsSO::MAX_CHALLENGE_LEVEL);
}

void RuinsManager::PreviousChallengeLevel() {
  _challengeLevel = std::max(_challengeLevel - 1, RuinsSettingsSO::MIN_CHALLENGE_LEVEL);
}

// Returns true only when the battle load was requested. All checks come before the first change,
// so a refused challenge leaves the save as it was.
bool RuinsManager::ChallengeUlmecatl(int deckNrSelected) {
  const RuinsSettingsSO* settings = SOLibrary::ruinsSettings();
  if (settings == nullptr || settings->ulmecatlMelee() == nullptr) {
    spdlog::error("RuinsManager: the ruins settings name no boss; the challenge does not start");
    return false;
  }
  if (_levelManager == nullptr) {
    spdlog::error("RuinsManager: no level manager; the challenge does not start");
    return false;
  }
  if (!IsReady()) {
    spdlog::warn("RuinsManager: the ruins are closed until tomorrow");
    return false;
  }
  // Saved before the battle, so the level is remembered even after a defeat.
  SaveMaster::establishmentData().SetLastRuinsChallengeLevel(_challengeLevel);
  _levelManager->LoadBattleScene(GameMode::Ruins, deckNrSelected, GetEnemyData(*settings, _challengeLevel),
                                 BackgroundType::Ruins, VictoryAction(_challengeLevel), nullptr);
  return true;
}

std::function<void()> RuinsManager::VictoryAction(int challengeLevel) {
  // Captures the level by value and not the manager, so the action can run after this manager is
  // gone, and later changes to _challengeLevel do not alter the payout.
  return [challengeLevel] {
    SaveMaster::establishmentData().SetLastRuinsCompletionTime();
    SaveMaster::statisticsData().SetHighestRuinsLevelCleared(challengeLevel);
    const std::vector<ItemData> rewards = GetRewards(challengeLevel);
    SaveMaster::inventory().AddBattleRewards(std::span<const ItemData>(rewards));
  };
}

RuinsManager::UpgradeCost RuinsManager::CostFrom(int buildingLevel) {
  if (buildingLevel >= RuinsSettingsSO::MAX_LEVEL) return {};
  return {GameLimits::GetGoldUpgradeRequirement(buildingLevel), GameLimits::GetWoodUpgradeRequirement(buildingLevel),
          GameLimits::GetStoneUpgradeRequirement(buildingLevel)};
}

bool RuinsManager::CanUpgrade() {
  const int level = SaveMaster::establishmentData().ruinsLevel();
  // Tested apart from the price, because CostFrom returns a default cost at the maximum level and
  // that says nothing about whether an upgrade is allowed.
  if (level >= RuinsSettingsSO::MAX_LEVEL) return false;
  const UpgradeCost cost = CostFrom(level);
  return Owned("Gold") >= cost.gold && Owned("Wood") >= cost.wood && Owned("Stone") >= cost.stone;
}

bool RuinsManager::Upgrade() {
  if (!CanUpgrade()) return false;
  // The price belongs to the current level, so it is read before UpgradeRuins runs.
  const UpgradeCost cost = CostFrom(SaveMaster::establishmentData().ruinsLevel());
  if (!Remove("Gold", cost.gold) || !Remove("Wood", cost.wood) || !Remove("Stone", cost.stone)) {
    spdlog::error("RuinsManager: the upgrade's price could not be taken in full");
    return false;
  }
  SaveMaster::establishmentData().UpgradeRuins();
  SaveMaster::RequestLocalSave();
  return true;
}

}  // namespace vestrel
