#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/battle/rules/BackgroundType.h"
#include "game/items/ItemData.h"
#include "game/saving/data/EnemyData.h"

namespace vestrel {

class CampaignSettingsSO;
class LevelManager;

// The campaign's battle start: the level chosen in the preview, its rewards priced now, its
// opponent, and the battle entry whose victory parks those rewards as pending battle rewards.
class CampaignManager {
public:
  explicit CampaignManager(LevelManager* levelManager) : _levelManager(levelManager) {}

  // The opponent of a level: its configuration made concrete at the curve's strength, cards
  // capped at the asset's highest card level. None (logged) when the asset has no configuration.
  static std::optional<EnemyData> GetEnemyData(const CampaignSettingsSO& settings, int campaignLevel);

  // Stores the level, its rewards and its opponent for the next battle start; false (logged, and
  // nothing stored) when the level is outside the campaign or has no opponent.
  bool SetCombatData(int campaignLevel, BackgroundType backgroundType);
  // Starts the stored battle with the deck; false when nothing is stored or the deck is not valid.
  bool StartBattle(int deckNrSelected, float dragControllerYpos);
  // What a won battle of the stored level does first: park its rewards as pending battle rewards.
  std::function<void()> VictoryAction() const;

  // A chest reward whose threshold is reached and which is not yet claimed goes straight into the
  // inventory and is marked claimed; anything else is refused (false) and changes nothing.
  static bool ClaimChestReward(int chestNumber, int rewardIndex);
  // The chest's stars over the stars it can hold, 0 ... 1 (never a division by zero).
  static float ChestFill(int chestNumber);

  int levelShown() const { return _levelShown; }
  const std::vector<ItemData>& rewardsShown() const { return _rewardsShown; }
  const std::optional<EnemyData>& enemyData() const { return _enemyData; }
  BackgroundType backgroundType() const { return _backgroundType; }

private:
  LevelManager* _levelManager = nullptr;
  int _levelShown = 0;
  std::vector<ItemData> _rewardsShown;
  std::optional<EnemyData> _enemyData;
  BackgroundType _backgroundType = BackgroundType::Jungle;
};

}  // namespace vestrel
