#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Callback.h"
#include "game/items/ItemData.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/saving/data/EnemyData.h"
#include "game/utilities/RandomSource.h"
#include "platform/online/IArenaServer.h"
#include "platform/online/IRealtimeDb.h"

namespace vestrel {

class ArenaBattleResultData;
class ArenaData;
class ArenaSettingsSO;
class HeroSO;
class ItemSO;

// The arena's conversation with the hosted database: the sync (pending battle results, the week
// rollover, last week's reward, the own record and the bucket), the defence save, the rename and
// the live listener on the own record. Everything runs on the main thread; each database step
// continues from the queue the frame loop pumps. The screen listens through the callbacks.
class ArenaManager {
public:
  // What the battle scene is started with for an arena battle.
  struct BattleLaunch {
    int deckNr = 1;
    EnemyData enemy;
    std::function<void()> onVictory;
    std::function<void()> onDefeat;
  };

  struct Services {
    platform::IRealtimeDb& db;
    platform::IArenaServer& server;
    // The hosted-database user id; empty while not signed in.
    std::function<std::string()> userId;
    std::function<bool()> isOnline;
    // Enters the battle scene (the screen's LevelManager). A test battle has no victory or defeat
    // action.
    std::function<void(BattleLaunch)> loadBattle = nullptr;
  };

  enum class StartRefusal { None, NoOwnRecord, NoOpponent, NoDefenceDeck, NoEntryItem, NoBattleScene };

  static constexpr std::string_view str_arenaScore = "_arenaScore";
  static constexpr std::string_view SERVERS_ROOT = "arenaServers";
  static constexpr std::string_view DEFENCE_SETUPS = "arenaDefenceSetups";

  explicit ArenaManager(Services services);
  ~ArenaManager();
  ArenaManager(const ArenaManager&) = delete;
  ArenaManager& operator=(const ArenaManager&) = delete;

  // Starts the sync and returns at once; nothing when offline or a sync runs. done (optional)
  // runs when this sync ends, also when it did nothing.
  void ReadWriteAllIfOnline(std::function<void()> done = nullptr);
  // The clock's tick: a sync when the week changed since the last one and the gate is open.
  void CheckIfNewWeek();
  void Retry();
  bool readWriteBusy() const { return _readWriteBusy; }

  // The defence tab's save: the deck written as the defence (and the bucket record), awaited.
  void SaveArenaDefenseSetup(std::vector<std::string> cardSOnames, const HeroSO* hero, int cardBacksideIndex,
                             std::function<void()> done = nullptr);
  // Writes ArenaData's display name into both of the player's nodes, awaited in the wrapper.
  void UpdateThisPlayerName(std::function<void()> done = nullptr);

  // A scored battle ended: both changes and the tokens for this device, and the result kept in
  // the save for the server, which applies it at the next sync.
  static void ProcessBattleResult(const ArenaUserData& player, const ArenaUserData& enemy, bool isVictory,
                                  RandomSource& random);

  // Paths.
  static std::string serversRootReference() { return std::string(SERVERS_ROOT); }
  static std::string defenceSetupsReference() { return std::string(DEFENCE_SETUPS); }
  std::string thisWeekReference() const;
  std::string arenaServerNode() const;
  std::string lastWeekArenaServerNode() const;

  int arenaUsersCount() const { return static_cast<int>(_arenaUsers.size()); }
  // Snapshot index of the last bucket read (highest score first), with its rank set.
  std::optional<ArenaUserData> GetArenaUserDataFromSnapshots(int index) const;
  const std::vector<platform::DbChild>& arenaUsers() const { return _arenaUsers; }
  const std::optional<ArenaUserData>& thisPlayerData() const { return _thisPlayerData; }
  const std::vector<ArenaUserData>& potentialPlayersToBattle() const { return _potentialPlayersToBattle; }

  // ---- opponents ----
  // The number of opponent rows the screen shows (the number of opponents offered).
  void SetBattlePlayersAmount(int amount) { _battlePlayersAmount = amount < 0 ? 0 : amount; }
  int battlePlayersAmount() const { return _battlePlayersAmount; }
  // The number of rankings rows (the best of the bucket shown).
  void SetMaxTopPlayersAmount(int amount) { _maxTopPlayersAmount = amount < 0 ? 0 : amount; }
  // Candidates around the own rank of the last bucket read: the search range above, then below,
  // then further above; at most twice the range, never the player.
  void FindPotentialPlayersToBattle();
  // A refresh when the offered opponents are too few, on a new day or when asked; else fresh
  // scores and ranks for the same ones.
  void ManagePlayersToBattle();
  void RefreshPlayersToBattle();
  void UpdatePlayersToBattleData();
  // The paid refresh's action (the price is taken by the button).
  void RefreshPurchased();
  // The screen after a bucket read: the own row, the opponents, the rankings and, after a battle,
  // the result screen.
  void SetAllUI();
  void SetThisPlayerDataAndUI();
  void TrySetRankChangeUI();

  // ---- a record's defence deck and the battle ----
  // Fetches the record's defence deck unless it has its cards already; loaded runs in every case
  // (the record then has cards or not).
  void LoadDefenceSetupIfNeeded(ArenaUserData& arenaUserData, std::function<void()> loaded);
  // One read of the defence set-up; none when missing or unreadable.
  void GetArenaDefenceSetup(const std::string& userID, std::function<void(std::optional<std::vector<CardData>>)> done);
  // The popup's battle button: the own record and the opponent as they were when the popup
  // opened. The own record is a test battle (no cost, no score); any other costs one entry item
  // and is scored. Refused without the own record of the last bucket read.
  StartRefusal StartBattle(const ArenaUserData& enemy, int deckNr, const ItemSO* entryItem);
  // The battle button may be used (the popup greys it otherwise).
  bool CanStartBattle(const ArenaUserData& enemy, const ItemSO* entryItem) const;
  // The own record with its rank, as found at the last bucket read.
  bool ownRecordKnown() const { return _thisPlayerData && _thisPlayerData->offlineRank() > 0; }
  RandomSource& randomSource() { return _random; }

  // ---- what the screen hears ----
  engine::Callback<bool> SetErrorUI;
  engine::Callback<> BlockInput;
  engine::Callback<> DeblockInput;
  // The bucket read: records highest first; none when the bucket node is missing.
  engine::Callback<const std::vector<ArenaUserData>*> SetRankingsTabUI;
  engine::Callback<const ArenaUserData&> SetThisPlayerUI;
  engine::Callback<const std::vector<CardData>&> SetDefenseTabUI;
  // The offered opponents (ArenaData.playersToBattle) changed; the refresh is possible or not.
  engine::Callback<bool> SetBattleTabUI;
  engine::Callback<bool> SetNoOtherPlayersText;
  // After a scored battle: the current own record and the opponent's.
  engine::Callback<const ArenaUserData&, const ArenaUserData&> SetRankChangeUI;
  // Last week's band reward, found at the first sync of a week.
  engine::Callback<int, const std::vector<ItemData>&> WeeklyRewardsFound;
  engine::Callback<> ScheduleArenaNotification;
  engine::Callback<> RequestFullSave;
  engine::Callback<> ShowUpdateRequired;

private:
  using Step = std::function<void(std::function<void(platform::DbError)>)>;

  void TryCatchDatabaseAction(const Step& step, std::function<void()> next);
  void ValidateMinVersion(std::function<void(platform::DbError)> done);
  void SendPendingResults(std::size_t index, std::function<void()> next);
  void UpdateArenaScore(const ArenaBattleResultData& result, std::shared_ptr<bool> kept,
                        std::function<void(platform::DbError)> done);
  void ResetArenaUsersData();
  void FindNewServer(std::shared_ptr<bool> found, std::function<void(platform::DbError)> done);
  void WeekRollover(std::function<void(bool serverFound)> next);
  void LookForRewards(std::function<void(platform::DbError)> done);
  void InitializePlayerAndReadData(std::function<void()> next);
  void WriteThisPlayerData(std::function<void(platform::DbError)> done);
  void WriteThisPlayerDataAsync(std::vector<std::string> cardSOnames, const HeroSO* hero, int cardBacksideIndex,
                                bool firstWrite, std::function<void(platform::DbError)> done);
  void ReadAllArenaUserData(std::function<void(platform::DbError)> done);
  void PlayerDataChanged(const platform::DbValueEvent& event);
  void RenameStep(std::function<void(platform::DbError)> done);
  void EndSync();
  ArenaOwnFacts OwnFacts() const;
  static ArenaData& Data();
  static const ArenaSettingsSO& Settings();

  Services _services;
  bool _readWriteBusy = false;
  std::vector<std::function<void()>> _syncDone;
  std::vector<platform::DbChild> _arenaUsers;
  std::optional<ArenaUserData> _thisPlayerData;
  std::vector<ArenaUserData> _topPlayers;
  std::vector<ArenaUserData> _potentialPlayersToBattle;
  int _battlePlayersAmount = 5;
  int _maxTopPlayersAmount = 20;
  RandomSource _random;
  std::optional<platform::IRealtimeDb::ListenerId> _thisPlayerListener;
  // Cleared when the manager goes, so a late answer finds nobody.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel
