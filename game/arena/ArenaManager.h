#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Callback.h"
#include "game/items/ItemData.h"
#include "game/saving/data/ArenaUserData.h"
#include "platform/online/IArenaServer.h"
#include "platform/online/IRealtimeDb.h"

namespace vestrel {

class ArenaBattleResultData;
class ArenaData;
class ArenaSettingsSO;
class HeroSO;
class RandomSource;

// The arena's conversation with the hosted database: the sync (pending battle results, the week
// rollover, last week's reward, the own record and the bucket), the defence save, the rename and
// the live listener on the own record. Everything runs on the main thread; each database step
// continues from the queue the frame loop pumps. The screen listens through the callbacks.
class ArenaManager {
public:
  struct Services {
    platform::IRealtimeDb& db;
    platform::IArenaServer& server;
    // The hosted-database user id; empty while not signed in.
    std::function<std::string()> userId;
    std::function<bool()> isOnline;
  };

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
  void ProcessBattleResult(const ArenaUserData& player, const ArenaUserData& enemy, bool isVictory,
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

  // ---- what the screen hears ----
  engine::Callback<bool> SetErrorUI;
  engine::Callback<> BlockInput;
  engine::Callback<> DeblockInput;
  // The bucket read: records highest first; none when the bucket node is missing.
  engine::Callback<const std::vector<ArenaUserData>*> SetRankingsTabUI;
  engine::Callback<const ArenaUserData&> SetThisPlayerUI;
  engine::Callback<const std::vector<CardData>&> SetDefenseTabUI;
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
  std::optional<platform::IRealtimeDb::ListenerId> _thisPlayerListener;
  // Cleared when the manager goes, so a late answer finds nobody.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel
