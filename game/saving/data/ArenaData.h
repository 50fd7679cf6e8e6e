#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"
#include "game/saving/data/ArenaBattleResultData.h"
#include "game/saving/data/ArenaUserData.h"

namespace vestrel {

class HeroSO;

// The weekly arena between syncs with the hosted database: the defence deck last written, the
// display name, week keys and server names, the opponents offered, the pending reward and a few
// flags. The records from before a battle and its score changes are kept in memory only.
class ArenaData {
public:
  using Stacks = std::vector<ItemData>;
  using Players = std::vector<ArenaUserData>;
  using Names = std::vector<std::string>;
  using BattleResults = std::vector<ArenaBattleResultData>;

  // Scored battles the server has not taken yet; the oldest goes when a new one would pass this.
  static constexpr std::size_t MAX_PENDING_BATTLE_RESULTS = 20;

  void SetBattleRewards(std::span<const ItemData> itemData) { _arenaRewardItems.assign(itemData.begin(), itemData.end()); }
  void SetPlayersToBattle(std::span<const ArenaUserData> arenaUserData);
  // A player record given also asks for new opponents at the next look.
  void SetDataBeforeBattle(std::optional<ArenaUserData> playerData, std::optional<ArenaUserData> enemyData);
  void SetRequestPlayersToBattleRefreshFalse() { _requestPlayersToBattleRefresh = false; }
  void ResetAllBattleData();
  void SetPlayerScoreIncrease(int amount) { _playerScoreIncrease = amount; }
  void SetEnemyScoreIncrease(int amount) { _enemyScoreIncrease = amount; }
  void SetRequestUpdateArenaScores(bool value) { _requestArenaScoreUpdates = value; }
  // Keeps a copy of the names, so later edits of the deck do not change the stored defence deck.
  void SetLastSavedCardSONames(std::span<const std::string> cardSOnames, const HeroSO* heroSO, int cardBacksideIndex);
  // A defence deck saved without a hero takes the player's selected hero, and keeps it.
  const HeroSO* GetLastSavedHeroSO();
  void SetLastServerDateTime();
  void ResetLastServerDateTime() { _lastServerDateTime = DateTime::MinValue(); }
  bool IsArenaRefreshed() const;
  void SetWeekPrefixes();
  void SetNewServerName(std::string serverName);
  void SetWeeklyRewardsAvailable(bool value) { _weeklyRewardsAvailable = value; }
  void SetPlayerDisplayName(std::string name) { _playerDisplayName = std::move(name); }
  void SetArenaBugCompensationReceived() { _arenaBugCompensationReceived = true; }
  void AddPendingBattleResult(ArenaBattleResultData result);
  // The server has it (or refused it for good): true when it was pending.
  bool RemovePendingBattleResult(const std::string& battleId);

  const std::optional<ArenaUserData>& playerDataBeforeBattle() const { return _playerDataBeforeBattle; }
  const std::optional<ArenaUserData>& enemyDataBeforeBattle() const { return _enemyDataBeforeBattle; }
  int playerScoreIncrease() const { return _playerScoreIncrease; }
  int enemyScoreIncrease() const { return _enemyScoreIncrease; }
  bool requestArenaScoreUpdates() const { return _requestArenaScoreUpdates; }

#define VESTREL_ARENA_DATA_FIELDS(FIELD)                 \
  FIELD(Stacks, arenaRewardItems, {})                     \
  FIELD(Names, lastSavedCardSONames, {})                  \
  FIELD(std::string, lastSavedHeroSOName, {})             \
  FIELD(std::string, playerDisplayName, {})               \
  FIELD(int, lastSavedCardBacksideIndex, 0, AtLeast(0))   \
  FIELD(bool, weeklyRewardsAvailable, false)              \
  FIELD(bool, leanArenaSystemActive, false)               \
  FIELD(Players, playersToBattle, {})                     \
  FIELD(DateTime, lastPlayersToBattleRefreshTime, {})     \
  FIELD(bool, requestPlayersToBattleRefresh, false)       \
  FIELD(DateTime, lastServerDateTime, {})                 \
  FIELD(std::string, currentWeekPrefix, {})               \
  FIELD(std::string, lastWeekPrefix, {})                  \
  FIELD(std::string, serverName, {})                      \
  FIELD(std::string, lastWeekServerName, {})              \
  FIELD(bool, arenaBugCompensationReceived, false)       \
  FIELD(BattleResults, pendingBattleResults, {})
  VESTREL_RECORD_FIELDS(ArenaData, VESTREL_ARENA_DATA_FIELDS);

  // In memory only: they start empty after every load.
  std::optional<ArenaUserData> _playerDataBeforeBattle;
  std::optional<ArenaUserData> _enemyDataBeforeBattle;
  int _playerScoreIncrease = 0;
  int _enemyScoreIncrease = 0;
  bool _requestArenaScoreUpdates = false;
};

}  // namespace vestrel
