/*
 * Keeps a weekly arena in step with a database and a game server, and starts the battles fought in
 * it. A sync is a chain of callbacks: version gate, stored battle results, week rollover, rewards,
 * own record, bucket read, rename and save, with _readWriteBusy letting one run at a time. The
 * bucket's raw records sit in _arenaUsers, best first, and the ranking, the opponents and the own
 * record are built from them. StartBattle hands the battle two actions that end in
 * ProcessBattleResult, which stores the result in the save for the next sync to send. Asynchronous
 * callbacks test a weak reference to _alive before they go on.
 */
#include "game/arena/ArenaManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/arena/DatabaseVersionValidator.h"
#include "game/cards/HeroSO.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/LeanArenaUserData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordFacts.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/RandomSource.h"
#include "game/saving/data/Inventory.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

using platform::DbError;
using platform::DbErrorKind;

namespace {

std::string Join(std::initializer_list<std::string_view> keys) {
  std::string path;
  // A slash goes in only once the path has content, so "a" and "b" give "a/b". An empty key in the
  // middle still leaves its slash, which is why a path into the bucket needs the week prefix and
  // the server name to be set first.
  for (const auto key : keys) {
    if (!path.empty()) path += '/';
    path += key;
  }
  return path;
}

std::string BattleId(RandomSource& random) {
  std::string id;
  // Four 32-bit numbers, each padded to eight hex digits, give 32 characters; the number 10
  // becomes "0000000a". The id names the battle both in the pending list and towards the server.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", random.NextUInt());
  return id;
}

const ArenaSettingsSO& DefaultSettings() {
  // Built on first use and kept until the program ends, so the reference handed out by Settings
  // stays valid.
  static const ArenaSettingsSO settings;
  return settings;
}

}  // namespace

ArenaManager::ArenaManager(Services services) : _services(std::move(services)) {}

ArenaManager::~ArenaManager() {
  *_alive = false;
  // Pending callbacks hold just a weak reference to _alive and find it expired once this object is
  // gone. The listener is registered with the database itself and has to be taken out there.
  if (_thisPlayerListener) _services.db.RemoveValueListener(*_thisPlayerListener);
}

ArenaData& ArenaManager::Data() { return SaveMaster::arenaData(); }

const ArenaSettingsSO& ArenaManager::Settings() {
  const ArenaSettingsSO* settings = SOLibrary::arenaSettings();
  // Callers get usable settings even when the asset library has none, so they need no null test.
  return settings != nullptr ? *settings : DefaultSettings();
}

std::string ArenaManager::thisWeekReference() const { return Join({SERVERS_ROOT, Data().currentWeekPrefix()}); }

std::string ArenaManager::arenaServerNode() const {
  return Join({SERVERS_ROOT, Data().currentWeekPrefix(), Data().serverName()});
}

std::string ArenaManager::lastWeekArenaServerNode() const {
  return Join({SERVERS_ROOT, Data().lastWeekPrefix(), Data().lastWeekServerName()});
}

ArenaOwnFacts ArenaManager::OwnFacts() const {
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  // Without a user id service the id stays empty, and without global settings the start score
  // falls back to 1000.
  return ArenaOwnFacts{_services.userId ? _services.userId() : std::string(), Data().playerDisplayName(),
                       SaveMaster::playerData().heroLevel(), global != nullptr ? global->arenaStartScore() : 1000};
}

// The failure wrapper: input blocked while the step runs; a failure shows the error panel and is
// logged; the caller always goes on.
void ArenaManager::TryCatchDatabaseAction(const Step& step, std::function<void()> next) {
  // Blocking and unblocking come in pairs, so a step has to call its callback exactly once, or the
  // input stays blocked. The input is freed before next runs; a next that starts another step
  // blocks it anew. After the manager is gone, neither happens.
  BlockInput();
  std::weak_ptr<bool> alive = _alive;
  step([this, alive, next = std::move(next)](DbError error) {
    if (alive.expired()) return;
    if (error) {
      spdlog::error("Arena: a database step failed: {}", error.message);
      SetErrorUI(true);
    }
    DeblockInput();
    if (next) next();
  });
}

void ArenaManager::Retry() {
  SetErrorUI(false);
  ReadWriteAllIfOnline();
}

void ArenaManager::CheckIfNewWeek() {
  // Works only after the version gate has been passed, so the first sync has to come from
  // elsewhere.
  if (_readWriteBusy || !DatabaseVersionValidator::versionValidated()) return;
  if (!TimeSystem::IsDifferentWeek(Data().lastServerDateTime())) return;
  ReadWriteAllIfOnline();
}

void ArenaManager::EndSync() {
  // The flag is cleared and the list moved out before any callback runs. A callback may therefore
  // start a new sync at once, and that sync's own callback goes into a fresh list instead of the
  // one being walked.
  _readWriteBusy = false;
  auto done = std::move(_syncDone);
  _syncDone.clear();
  for (auto& fn : done) {
    if (fn) fn();
  }
}

void ArenaManager::ReadWriteAllIfOnline(std::function<void()> done) {
  const bool online = _services.isOnline ? _services.isOnline() : TimeSystem::isOnline();
  // A caller that arrives offline or during a running sync gets its done at once; it does not wait
  // for the end of that sync.
  if (!online || _readWriteBusy) {
    if (done) done();
    return;
  }
  const std::string uid = _services.userId ? _services.userId() : std::string();
  if (uid.empty()) {
    SetErrorUI(true);
    if (done) done();
    return;
  }
  _readWriteBusy = true;
  _syncDone.push_back(std::move(done));

  // The steps are nested, so they read from the bottom up: each lambda is the continuation of the
  // call written below it. They capture this without a test of their own, because the wrapper that
  // calls them has tested _alive just before.
  auto afterGate = [this]() {
    if (!DatabaseVersionValidator::versionValidated()) {
      SetErrorUI(true);
      EndSync();
      return;
    }
    // Results go out before anything is read, so the bucket read further down follows the server's
    // answers about them.
    SendPendingResults(0, [this]() {
      auto afterRollover = [this](bool serverFound) {
        if (!serverFound) {
          // No bucket for this week yet: nothing is written or read, and the next sync rolls over again.
          EndSync();
          return;
        }
        auto afterRewards = [this]() {
          // Stamped only after the rollover has found a server, because this time decides whether
          // a rollover is due. Stamped earlier, a failed join would count as done and the week
          // would pass without a bucket. A failed reward step does not hold the stamp back, since
          // its own flag keeps it due.
          Data().SetLastServerDateTime();
          auto afterRecord = [this]() {
            auto finish = [this]() {
              RequestFullSave();
              EndSync();
            };
            // Compares the name in the own record with the local one, so a rename that failed
            // earlier is made up for here.
            if (_thisPlayerData && _thisPlayerData->displayName() != Data().playerDisplayName()) {
              TryCatchDatabaseAction([this](auto d) { RenameStep(std::move(d)); }, finish);
            } else {
              finish();
            }
          };
          // With a bucket already in memory, only the own record is written again. A rollover
          // empties the list, which sends the sync down the other branch to listen to and read the
          // new bucket.
          if (arenaUsersCount() > 0) {
            TryCatchDatabaseAction([this](auto d) { WriteThisPlayerData(std::move(d)); }, afterRecord);
          } else {
            InitializePlayerAndReadData(afterRecord);
          }
        };
        if (Data().weeklyRewardsAvailable()) {
          TryCatchDatabaseAction([this](auto d) { LookForRewards(std::move(d)); }, afterRewards);
        } else {
          afterRewards();
        }
      };
      if (TimeSystem::IsDifferentWeek(Data().lastServerDateTime())) {
        WeekRollover(afterRollover);
      } else {
        afterRollover(true);
      }
    });
  };
  // Once validated, later syncs skip the read of the minimum version.
  if (!DatabaseVersionValidator::versionValidated()) {
    TryCatchDatabaseAction([this](auto d) { ValidateMinVersion(std::move(d)); }, afterGate);
  } else {
    afterGate();
  }
}

void ArenaManager::ValidateMinVersion(std::function<void(DbError)> done) {
  std::weak_ptr<bool> alive = _alive;
  _services.db.Get(std::string(DatabaseVersionValidator::MIN_VERSION_KEY),
                   [this, alive, done = std::move(done)](platform::DbValueResult result) {
                     if (alive.expired()) return;
                     using O = DatabaseVersionValidator::Outcome;
                     const O outcome = DatabaseVersionValidator::Apply(!result.error, result.value,
                                                                       Settings().currentVersion());
                     // A required update also ends the step without an error. The continuation in
                     // ReadWriteAllIfOnline does not look at the step's outcome but asks the
                     // validator itself, and stops there.
                     if (outcome == O::UpdateRequired) {
                       ShowUpdateRequired();
                     } else if (outcome == O::NotAnInteger) {
                       done(DbError{DbErrorKind::BadRequest, "\"minVersion\" is missing or not an integer"});
                       return;
                     }
                     // A failed read shows nothing; the gate stays closed and the sync stops.
                     done(DbError{});
                   });
}

// Each battle kept in the save goes to the server once it is in the same week; the server's
// answer (applied now or already) removes it. A refusal for good removes it too; no answer keeps
// it for the next sync.
void ArenaManager::SendPendingResults(std::size_t index, std::function<void()> next) {
  ArenaData& arena = Data();
  arena.SetRequestUpdateArenaScores(false);
  const auto& pending = arena.pendingBattleResults();
  // The index moves on only past results that are kept, since a removal pulls the next one into
  // its place. With A, B and C pending and no answer for B: A goes at index 0, B is kept at 0, C
  // goes at 1, and index 1 then equals the remaining size, so next runs.
  if (index >= pending.size()) {
    next();
    return;
  }
  // A copy, because the entry may be removed from the list while its data is still needed.
  const ArenaBattleResultData result = pending[index];
  if (TimeSystem::IsDifferentWeek(result.opponentDateTimeWhenRead())) {
    spdlog::info("Arena: a battle of an earlier week is dropped ({})", result.battleId());
    arena.RemovePendingBattleResult(result.battleId());
    SendPendingResults(index, std::move(next));
    return;
  }
  // The wrapper's continuation is not told how the step ended, so the step leaves its verdict in
  // this shared flag.
  auto kept = std::make_shared<bool>(false);
  TryCatchDatabaseAction(
      [this, result, kept](std::function<void(DbError)> done) { UpdateArenaScore(result, kept, std::move(done)); },
      [this, index, kept, result, next = std::move(next)]() mutable {
        if (*kept) {
          SendPendingResults(index + 1, std::move(next));
        } else {
          Data().RemovePendingBattleResult(result.battleId());
          SendPendingResults(index, std::move(next));
        }
      });
}

// The server works out and applies both changes of the battle; no device writes a score.
void ArenaManager::UpdateArenaScore(const ArenaBattleResultData& result, std::shared_ptr<bool> kept,
                                    std::function<void(DbError)> done) {
  platform::ArenaBattleResult sent{result.battleId(), result.opponentUserId(), result.isVictory(), result.weekPrefix(),
                                   result.serverName()};
  std::weak_ptr<bool> alive = _alive;
  _services.server.PostResult(sent, [alive, result, kept, done](platform::ArenaResultAnswer answer) {
    if (alive.expired()) return;
    // The result screen shows what the server applied, which may differ from this device's guess
    // when the scores moved meanwhile.
    const auto& enemy = Data().enemyDataBeforeBattle();
    // The figures on show belong to the battle remembered last. The opponent's id keeps the answer
    // for a different opponent's battle from overwriting them.
    if (!answer.error && answer.applied && enemy && enemy->userId() == result.opponentUserId()) {
      Data().SetPlayerScoreIncrease(answer.playerScoreIncrease);
      Data().SetEnemyScoreIncrease(answer.enemyScoreIncrease);
    }
    const DbErrorKind kind = answer.error.kind;
    // These three kinds say nothing final about the battle itself, so the result stays for the
    // next sync and the error goes on to the wrapper. Any other error is a refusal: it is logged
    // and reported as done, so the entry goes and no error panel appears.
    if (kind == DbErrorKind::Offline || kind == DbErrorKind::Server || kind == DbErrorKind::Unauthorized) {
      *kept = true;
    } else if (answer.error) {
      spdlog::warn("Arena: the server refused battle {}: {}", result.battleId(), answer.error.message);
      done(DbError{});
      return;
    }
    done(answer.error);
  });
}

void ArenaManager::ResetArenaUsersData() {
  ArenaData& arena = Data();
  // Set for everyone at a rollover; LookForRewards takes it back for a player who had no server
  // last week.
  arena.SetWeeklyRewardsAvailable(true);
  arena.SetPlayersToBattle({});
  // An empty list is also the signal for the sync to set up the listener and read the bucket
  // again.
  _arenaUsers.clear();
  _topPlayers.clear();
}

void ArenaManager::FindNewServer(std::shared_ptr<bool> found, std::function<void(DbError)> done) {
  // Has to come before the join, which sends the new week's prefix.
  Data().SetWeekPrefixes();
  std::weak_ptr<bool> alive = _alive;
  // The server picks and enters the bucket in one step, so nobody overfills one.
  _services.server.Join(Data().currentWeekPrefix(), [alive, found, done](platform::ArenaJoinResult joined) {
    if (alive.expired()) return;
    if (!joined.error) {
      Data().SetNewServerName(joined.server);
      *found = true;
    }
    done(joined.error);
  });
}

void ArenaManager::WeekRollover(std::function<void(bool)> next) {
  ResetArenaUsersData();
  ScheduleArenaNotification();
  // Stays false when the join fails, and next then ends the sync. The old server time is still in
  // place in that case, so the next sync comes through here again.
  auto found = std::make_shared<bool>(false);
  TryCatchDatabaseAction([this, found](std::function<void(DbError)> done) { FindNewServer(found, std::move(done)); },
      [found, next = std::move(next)]() { next(*found); });
}

// The server works the rank out from last week's stored bucket (and the older key scheme) and
// pays it once per player and week; this device shows it only when its call was the paying one.
void ArenaManager::LookForRewards(std::function<void(DbError)> done) {
  ArenaData& arena = Data();
  if (arena.lastWeekServerName().empty()) {
    // A player new this week has nothing to collect.
    arena.SetWeeklyRewardsAvailable(false);
    done(DbError{});
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  _services.server.WeeklyReward([this, alive, done = std::move(done)](platform::ArenaWeeklyRewardAnswer answer) {
    if (alive.expired()) return;
    const DbErrorKind kind = answer.error.kind;
    if (kind == DbErrorKind::Offline || kind == DbErrorKind::Server || kind == DbErrorKind::Unauthorized) {
      // Kept for the next sync: the flag goes only with an answer.
      done(answer.error);
      return;
    }
    if (answer.error) {
      spdlog::info("Arena: no weekly reward ({})", answer.error.message);
    } else if (answer.paid) {
      SaveMaster::statisticsData().SetHighestArenaRankReached(answer.rank);
      std::vector<ItemData> rewards;
      // An item the asset library lacks is left out of the rewards shown; the other one still
      // appears.
      if (const ItemSO* jade = SOLibrary::jade()) rewards.emplace_back(*jade, answer.jade);
      if (const ItemSO* token = SOLibrary::arenaToken()) rewards.emplace_back(*token, answer.arenaTokens);
      WeeklyRewardsFound(answer.rank, rewards);
    } else {
      spdlog::info("Arena: last week's reward (rank {}) was paid before", answer.rank);
    }
    // Reached for a paid, an already paid and a refused reward alike. All three are final answers,
    // so there is nothing left to ask for.
    Data().SetWeeklyRewardsAvailable(false);
    done(DbError{});
  });
}

void ArenaManager::InitializePlayerAndReadData(std::function<void()> next) {
  // The former listener watches a path with the week and server of its time, so it is replaced
  // rather than kept. The new one is in place before the write below and can report the record
  // that write creates.
  if (_thisPlayerListener) _services.db.RemoveValueListener(*_thisPlayerListener);
  const std::string uid = _services.userId();
  std::weak_ptr<bool> alive = _alive;
  _thisPlayerListener = _services.db.AddValueListener(Join({arenaServerNode(), uid}),
                                                      [this, alive](platform::DbValueEvent event) {
                                                        if (!alive.expired()) PlayerDataChanged(event);
                                                      });
  TryCatchDatabaseAction([this](auto d) { WriteThisPlayerData(std::move(d)); },
                         [this, next = std::move(next)]() {
                           // Read after the write, so that the own record is part of the list. An
                           // empty list at this point therefore counts as an error.
                           TryCatchDatabaseAction([this](auto d) { ReadAllArenaUserData(std::move(d)); },
                                                  [this, next]() {
                                                    if (arenaUsersCount() == 0) SetErrorUI(true);
                                                    next();
                                                  });
                         });
}

// The own record is rewritten on every sync, and awaited: its failure reaches the wrapper.
void ArenaManager::WriteThisPlayerData(std::function<void(DbError)> done) {
  const std::string uid = _services.userId();
  std::weak_ptr<bool> alive = _alive;
  _services.db.Get(Join({arenaServerNode(), uid}), [this, alive, done = std::move(done)](platform::DbValueResult read) {
    if (alive.expired()) return;
    if (read.error) {
      done(read.error);
      return;
    }
    ArenaData& arena = Data();
    // The server's join leaves a record holding only the start score: not yet written by us.
    bool exists = false;
    // A record with just the score leaves exists false, so it is a first write. A record with a
    // name but no score sets exists but not hasScore, and is a first write too. With a name and a
    // score, firstWrite is false and the score is not treated as new.
    if (read.exists() && read.value.is_object()) {
      for (auto it = read.value.begin(); it != read.value.end(); ++it) exists = exists || it.key() != str_arenaScore;
    }
    // A record without a score (a defence saved before the first write) gets the start score.
    const bool hasScore = exists && read.value.is_object() && read.value.contains(std::string(str_arenaScore));
    const bool firstWrite = !hasScore;
    // An existing record takes this way even when the saved deck is incomplete.
    // WriteThisPlayerDataAsync then writes nothing, whereas the branch below would replace the
    // player's defence with the starting deck.
    if (arena.lastSavedCardSONames().size() == static_cast<std::size_t>(GameLimits::STANDARD_DECK_SIZE) ||
        exists) {
      WriteThisPlayerDataAsync(arena.lastSavedCardSONames(), arena.GetLastSavedHeroSO(),
                               arena.lastSavedCardBacksideIndex(), firstWrite, done);
      return;
    }
    const GlobalSettingsSO* global = SOLibrary::globalSettings();
    if (global == nullptr) {
      done(DbError{DbErrorKind::BadRequest, "no global settings for the starting deck"});
      return;
    }
    WriteThisPlayerDataAsync(global->GetStartingDeckCardSONames(), global->startingHero(), 0, firstWrite, done);
  });
}

void ArenaManager::WriteThisPlayerDataAsync(std::vector<std::string> cardSOnames, const HeroSO* hero,
                                            int cardBacksideIndex, bool firstWrite, std::function<void(DbError)> done) {
  // Both forms come from the same cards and facts. With the lean system on, the bucket gets the
  // lean values and the full record goes to the defence setups; otherwise the bucket gets the full
  // values alone.
  const auto cards = RecordFacts::CardNamesToCardData(&cardSOnames, SaveMaster::playerData());
  const ArenaOwnFacts facts = OwnFacts();
  const ArenaUserData full(cards, hero, cardBacksideIndex, facts);
  const LeanArenaUserData lean(cards, hero, cardBacksideIndex, facts);
  if (full.userId().empty()) {
    // Not a deck of 20: nothing to write.
    done(DbError{});
    return;
  }
  if (Data().serverName().empty() || Data().currentWeekPrefix().empty()) {
    // No bucket yet (before the first sync): remembered, written by the sync.
    Data().SetLastSavedCardSONames(cardSOnames, hero, cardBacksideIndex);
    SetDefenseTabUI(cards);
    done(DbError{});
    return;
  }
  const std::string uid = full.userId();
  const bool lean_ = Data().leanArenaSystemActive();
  const auto values = lean_ ? lean.GetChildValues(firstWrite) : full.GetChildValues(firstWrite);
  std::weak_ptr<bool> alive = _alive;
  // The deck is remembered locally only after the last write has succeeded, in the lean system the
  // second one. A failure leaves the previously saved deck in the save.
  auto remember = [this, alive, cardSOnames, hero, cardBacksideIndex, cards, done](DbError error) {
    if (alive.expired()) return;
    if (error) {
      done(error);
      return;
    }
    Data().SetLastSavedCardSONames(cardSOnames, hero, cardBacksideIndex);
    SetDefenseTabUI(cards);
    if (_thisPlayerData) SetThisPlayerUI(*_thisPlayerData);
    done(DbError{});
  };
  // The full record's text is made now and captured, since the record itself is a local that is
  // gone when the answer comes.
  _services.db.UpdateChildren(
      Join({arenaServerNode(), uid}), nlohmann::json::parse(values.dump()),
      [this, alive, lean_, uid, text = full.ToJsonText(), remember](DbError error) {
        if (alive.expired()) return;
        if (error || !lean_) {
          remember(error);
          return;
        }
        _services.db.SetRawJson(Join({DEFENCE_SETUPS, uid}), text, remember);
      });
}

void ArenaManager::ReadAllArenaUserData(std::function<void(DbError)> done) {
  std::weak_ptr<bool> alive = _alive;
  _services.db.GetOrderedByChild(arenaServerNode(), std::string(str_arenaScore),
                                 [this, alive, done = std::move(done)](platform::DbChildrenResult result) {
                                   if (alive.expired()) return;
                                   if (result.error) {
                                     done(result.error);
                                     return;
                                   }
                                   // Nothing stored in the bucket is not an error of the read; the
                                   // ranking is shown empty.
                                   if (!result.exists) {
                                     SetRankingsTabUI(nullptr);
                                     done(DbError{});
                                     return;
                                   }
                                   // Highest score first; ties then stand in descending key order.
                                   _arenaUsers.assign(result.children.rbegin(), result.children.rend());
                                   _topPlayers.clear();
                                   for (int i = 0; i < arenaUsersCount(); ++i) {
                                     if (auto record = GetArenaUserDataFromSnapshots(i)) _topPlayers.push_back(*record);
                                   }
                                   // Needs both lists filled, and shortens _topPlayers to the rows
                                   // on display.
                                   SetAllUI();
                                   done(DbError{});
                                 });
}

std::optional<ArenaUserData> ArenaManager::GetArenaUserDataFromSnapshots(int index) const {
  // Positions outside the list give nothing instead of failing, and the opponent search relies on
  // that when it steps past either end.
  if (index < 0 || index >= arenaUsersCount()) return std::nullopt;
  const auto& child = _arenaUsers[static_cast<std::size_t>(index)];
  std::optional<ArenaUserData> record;
  if (Data().leanArenaSystemActive()) {
    // The lean form gets its id from the record's key, while the full form is read from the value
    // alone.
    if (auto lean = LeanArenaUserData::FromJson(child.value, child.key)) record.emplace(*lean);
  } else {
    record = ArenaUserData::FromJson(child.value);
  }
  // The rank follows from the position: index 0 is rank 1.
  if (record) record->SetOfflineRank(index + 1);
  return record;
}

void ArenaManager::PlayerDataChanged(const platform::DbValueEvent& event) {
  if (event.error) {
    spdlog::error("Arena: the own record's listener failed: {}", event.error.message);
    return;
  }
  std::optional<ArenaUserData> parsed;
  // Takes the last part of the path, so "a/b/u1" gives "u1". Without a slash, rfind returns npos,
  // adding 1 wraps to 0, and the whole path is the key.
  const std::string key = event.path.substr(event.path.rfind('/') + 1);
  if (Data().leanArenaSystemActive()) {
    if (auto lean = LeanArenaUserData::FromJson(event.value, key)) {
      parsed.emplace(*lean);
      // In the lean system the cards come from the deck last saved on this device, not from the
      // event.
      parsed->SetCards(RecordFacts::CardNamesToCardData(&Data().lastSavedCardSONames(), SaveMaster::playerData()));
    }
  } else {
    parsed = ArenaUserData::FromJson(event.value);
  }
  // A value that cannot be read, such as that of a removed record, leaves the former own record in
  // place.
  if (!parsed) return;
  // The event brings no rank, so the old one is carried over; 0 means none is known yet.
  const int rank = _thisPlayerData ? _thisPlayerData->offlineRank() : 0;
  _thisPlayerData = std::move(parsed);
  _thisPlayerData->SetOfflineRank(rank);
  SetThisPlayerUI(*_thisPlayerData);
  SaveMaster::statisticsData().SetHighestArenaScoreReached(_thisPlayerData->arenaScore());
  // Rank 3 replaces row 2. A rank of 0 or one below the rows on display changes no row, and the
  // order is not worked out again before the next bucket read.
  if (rank > 0 && rank <= static_cast<int>(_topPlayers.size())) {
    _topPlayers[static_cast<std::size_t>(rank - 1)] = *_thisPlayerData;
    SetRankingsTabUI(&_topPlayers);
  }
}

void ArenaManager::SaveArenaDefenseSetup(std::vector<std::string> cardSOnames, const HeroSO* hero,
                                         int cardBacksideIndex, std::function<void()> done) {
  TryCatchDatabaseAction(
      [this, cardSOnames = std::move(cardSOnames), hero, cardBacksideIndex](std::function<void(DbError)> d) {
        // Passes firstWrite as false without reading the record. If that leaves a record without a
        // score, the next sync notices and writes the start score.
        WriteThisPlayerDataAsync(cardSOnames, hero, cardBacksideIndex, false, std::move(d));
      },
      [this, done = std::move(done)]() {
        // Runs after a failed write as well, so done says that the attempt is over, not that it
        // worked.
        RequestFullSave();
        if (done) done();
      });
}

void ArenaManager::RenameStep(std::function<void(DbError)> done) {
  const std::string uid = _services.userId ? _services.userId() : std::string();
  // Without a known own record there is nothing to rename, and that counts as success.
  if (!_thisPlayerData || _thisPlayerData->userId().empty() || uid.empty()) {
    done(DbError{});
    return;
  }
  const std::string name = Data().playerDisplayName();
  std::weak_ptr<bool> alive = _alive;
  // The bucket record is written second on purpose of the retry: the sync compares its name with
  // the local one. If the first write fails, the bucket still holds the old name, so the next sync
  // tries both again.
  const std::string bucketRecord = Join({arenaServerNode(), uid, ArenaUserData::str_displayName});
  _services.db.SetValue(Join({DEFENCE_SETUPS, uid, ArenaUserData::str_displayName}), name,
                        [this, alive, bucketRecord, name, done](DbError error) {
                          if (alive.expired()) return;
                          if (error) {
                            done(error);
                            return;
                          }
                          _services.db.SetValue(bucketRecord, name, done);
                        });
}

void ArenaManager::UpdateThisPlayerName(std::function<void()> done) {
  TryCatchDatabaseAction([this](auto d) { RenameStep(std::move(d)); }, std::move(done));
}

void ArenaManager::ProcessBattleResult(const ArenaUserData& player, const ArenaUserData& enemy, bool isVictory,
                                       RandomSource& random) {
  const ArenaSettingsSO& settings = Settings();
  // These changes come from the scores known before the battle and stand until UpdateArenaScore
  // brings the server's figures. The token reward is worked out from them here.
  const auto changes = settings.GetScoreChanges(player.arenaScore(), enemy.arenaScore(), isVictory);
  const int tokens = settings.GetArenaTokenReward(changes.playerScoreIncrease);
  ArenaData& arena = Data();
  // A missing token item costs just the reward; the scores, the pending result and the statistics
  // are still recorded.
  if (const ItemSO* token = SOLibrary::arenaToken()) {
    const ItemData reward(*token, tokens);
    arena.SetBattleRewards(std::span<const ItemData>(&reward, 1));
  } else {
    spdlog::error("Arena: the asset library has no arena token item; the battle pays nothing");
  }
  arena.SetPlayerScoreIncrease(changes.playerScoreIncrease);
  arena.SetEnemyScoreIncrease(changes.enemyScoreIncrease);
  arena.SetRequestUpdateArenaScores(true);
  // The entry carries its own week and server, because both may have changed by the time it is
  // sent. The time the opponent was read lets SendPendingResults recognise a battle of an earlier
  // week.
  arena.AddPendingBattleResult(ArenaBattleResultData(BattleId(random), enemy.userId(), isVictory,
                                                     arena.currentWeekPrefix(), arena.serverName(),
                                                     changes.playerScoreIncrease, changes.enemyScoreIncrease,
                                                     enemy.dateTimeWhenRead()));
  auto& statistics = SaveMaster::statisticsData();
  statistics.AddArenaBattlesPlayed();
  if (isVictory) statistics.AddArenaBattlesWon();
}

// ---- opponents ----

void ArenaManager::FindPotentialPlayersToBattle() {
  _potentialPlayersToBattle.clear();
  if (_arenaUsers.empty()) return;
  const std::string uid = _services.userId ? _services.userId() : std::string();
  // If the player is not in the list, own stays at -1, as if standing just above the first. With a
  // range of 3, nobody is found above, and positions 0 to 5 are taken.
  int own = -1;
  for (int i = 0; i < arenaUsersCount(); ++i) {
    if (_arenaUsers[static_cast<std::size_t>(i)].key == uid) own = i;
  }
  const int range = Settings().battleSearchRange();
  auto take = [this](int position) {
    if (auto record = GetArenaUserDataFromSnapshots(position)) _potentialPlayersToBattle.push_back(std::move(*record));
  };
  // Up to range players above come first, then the gap to twice the range is filled from below,
  // then from further up. With a range of 3 and ten readable records, own position 1 takes 0 and
  // then 2 to 6. Own position 9 takes 6 to 8, finds nobody below, and goes on with 5, 4 and 3.
  for (int p = own - range; p <= own - 1; ++p) take(p);
  int missing = 2 * range - static_cast<int>(_potentialPlayersToBattle.size());
  for (int p = own + 1; missing > 0 && p <= own + missing; ++p) take(p);
  missing = 2 * range - static_cast<int>(_potentialPlayersToBattle.size());
  for (int step = 0, p = own - range - 1; step < missing; ++step, --p) take(p);
}

void ArenaManager::ManagePlayersToBattle() {
  const ArenaData& arena = Data();
  // Too few opponents, a new day or a request gives a new choice. Otherwise the same opponents
  // stay and only their records are brought up to date.
  if (static_cast<int>(arena.playersToBattle().size()) < _battlePlayersAmount ||
      TimeSystem::IsDifferentDay(arena.lastPlayersToBattleRefreshTime()) || arena.requestPlayersToBattleRefresh()) {
    RefreshPlayersToBattle();
  } else {
    UpdatePlayersToBattleData();
  }
}

void ArenaManager::RefreshPlayersToBattle() {
  if (_potentialPlayersToBattle.empty()) FindPotentialPlayersToBattle();
  const auto rows = static_cast<std::size_t>(_battlePlayersAmount);
  std::vector<ArenaUserData> chosen;
  if (_potentialPlayersToBattle.size() > rows) {
    // Draws without repeats: every candidate gets a random key, and those with the lowest keys are
    // taken. Keys 9, 2 and 5 with two rows pick candidates 1 and 2. The choice is then put back
    // into rank order.
    std::vector<std::pair<std::uint32_t, std::size_t>> keyed;
    for (std::size_t i = 0; i < _potentialPlayersToBattle.size(); ++i) keyed.emplace_back(_random.NextUInt(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < rows; ++i) chosen.push_back(_potentialPlayersToBattle[keyed[i].second]);
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const ArenaUserData& a, const ArenaUserData& b) { return a.offlineRank() < b.offlineRank(); });
  } else {
    // With no more candidates than rows, all of them are shown and nothing is drawn.
    chosen = _potentialPlayersToBattle;
  }
  Data().SetPlayersToBattle(chosen);
}

void ArenaManager::UpdatePlayersToBattleData() {
  std::vector<ArenaUserData> updated;
  for (const ArenaUserData& saved : Data().playersToBattle()) {
    // Stays empty when the opponent is not in the bucket or the record cannot be read; both lead
    // to a new list.
    std::optional<ArenaUserData> fresh;
    for (int i = 0; i < arenaUsersCount() && !fresh; ++i) {
      if (_arenaUsers[static_cast<std::size_t>(i)].key == saved.userId()) fresh = GetArenaUserDataFromSnapshots(i);
    }
    if (!fresh) {
      // An opponent left the bucket: a new list.
      RefreshPlayersToBattle();
      // The refresh has replaced the saved list this loop walks over, so the loop must not go on.
      return;
    }
    updated.push_back(std::move(*fresh));
  }
  std::stable_sort(updated.begin(), updated.end(),
                   [](const ArenaUserData& a, const ArenaUserData& b) { return a.offlineRank() < b.offlineRank(); });
  Data().SetPlayersToBattle(updated);
}

void ArenaManager::RefreshPurchased() {
  RefreshPlayersToBattle();
  SetBattleTabUI(true);
}

void ArenaManager::SetAllUI() {
  // The own record comes first because the rank change at the end uses it, and the opponents are
  // settled before the battle tab is drawn. With three rows, a refresh needs at least five
  // records, since 3 + 1 < 5.
  SetThisPlayerDataAndUI();
  ManagePlayersToBattle();
  // A refresh can change the list only when the bucket holds more than the rows and the player.
  SetBattleTabUI(_battlePlayersAmount + 1 < arenaUsersCount());
  SetNoOtherPlayersText(arenaUsersCount() < 2);
  const auto shown = std::min(_topPlayers.size(), static_cast<std::size_t>(_maxTopPlayersAmount));
  // Shortens just the list on display; _arenaUsers keeps the whole bucket for the search for
  // opponents.
  _topPlayers.resize(shown);
  SetRankingsTabUI(&_topPlayers);
  TrySetRankChangeUI();
}

void ArenaManager::SetThisPlayerDataAndUI() {
  if (_arenaUsers.empty()) return;
  const std::string uid = _services.userId ? _services.userId() : std::string();
  for (int i = 0; i < arenaUsersCount(); ++i) {
    if (_arenaUsers[static_cast<std::size_t>(i)].key != uid) continue;
    auto record = GetArenaUserDataFromSnapshots(i);
    // An unreadable own record ends in the same error message as a missing one.
    if (!record) break;
    ArenaData& arena = Data();
    record->SetCards(RecordFacts::CardNamesToCardData(&arena.lastSavedCardSONames(), SaveMaster::playerData()));
    // Follows SetCards, as in LoadDefenceSetupIfNeeded. StartBattle refuses a record whose lean
    // card data is empty, and a test battle against the own defence goes through that check too.
    record->SaveLeanCardData();
    record->SetBacksideIndex(arena.lastSavedCardBacksideIndex());
    _thisPlayerData = std::move(record);
    SetThisPlayerUI(*_thisPlayerData);
    SaveMaster::statisticsData().SetHighestArenaScoreReached(_thisPlayerData->arenaScore());
    return;
  }
  spdlog::error("This player data not found");
}

void ArenaManager::TrySetRankChangeUI() {
  ArenaData& arena = Data();
  // Nothing is stored when no battle is waiting to be shown, nor after a test battle, which stores
  // empty records.
  if (!arena.enemyDataBeforeBattle()) return;
  const ArenaUserData enemyBefore = *arena.enemyDataBeforeBattle();
  if (TimeSystem::IsDifferentWeek(enemyBefore.dateTimeWhenRead())) {
    // Last week's bucket is gone: the changes on the records from before the battle.
    if (arena.playerDataBeforeBattle()) {
      ArenaUserData player = *arena.playerDataBeforeBattle();
      ArenaUserData enemy = enemyBefore;
      player.AddArenaScoreOffline(arena.playerScoreIncrease());
      enemy.AddArenaScoreOffline(arena.enemyScoreIncrease());
      SetRankChangeUI(player, enemy);
    }
  } else if (_thisPlayerData) {
    // In the same week the records just read are shown as they stand, without adding the changes
    // once more.
    for (int i = 0; i < arenaUsersCount(); ++i) {
      if (_arenaUsers[static_cast<std::size_t>(i)].key != enemyBefore.userId()) continue;
      if (auto enemy = GetArenaUserDataFromSnapshots(i)) SetRankChangeUI(*_thisPlayerData, *enemy);
      break;
    }
  }
  // Runs even when the opponent was not found or nothing could be shown, so a battle is not
  // announced again after a later read.
  arena.ResetAllBattleData();
}

// ---- a record's defence deck and the battle ----

void ArenaManager::GetArenaDefenceSetup(const std::string& userID,
                                        std::function<void(std::optional<std::vector<CardData>>)> done) {
  std::weak_ptr<bool> alive = _alive;
  _services.db.Get(Join({DEFENCE_SETUPS, userID}), [alive, userID, done = std::move(done)](platform::DbValueResult read) {
    if (alive.expired()) return;
    // A failed read, a missing defence, unreadable data and an empty deck all come back as no
    // value; the log tells them apart, except that a missing one is not logged.
    if (read.error || !read.exists()) {
      if (read.error) spdlog::error("Arena: the defence of {} could not be read: {}", userID, read.error.message);
      done(std::nullopt);
      return;
    }
    // Stored as JSON text; an object is read as well.
    nlohmann::json value = read.value;
    // With exceptions switched off, broken text gives a discarded value instead of throwing, and
    // goes on to the check of the record below.
    if (value.is_string()) value = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
    auto record = ArenaUserData::FromJson(value);
    if (!record || record->GetCardData().empty()) {
      spdlog::error("Arena: the defence of {} is unreadable", userID);
      done(std::nullopt);
      return;
    }
    done(record->GetCardData());
  });
}

void ArenaManager::LoadDefenceSetupIfNeeded(ArenaUserData& arenaUserData, std::function<void()> loaded) {
  if (!arenaUserData.leanCardDataEmpty()) {
    if (loaded) loaded();
    return;
  }
  BlockInput();
  std::weak_ptr<bool> alive = _alive;
  // The record is filled through this pointer when the answer arrives, so the caller has to keep
  // it alive and in place until loaded runs. The test of _alive covers the manager alone.
  ArenaUserData* target = &arenaUserData;
  GetArenaDefenceSetup(arenaUserData.userId(),
                       [this, alive, target, loaded = std::move(loaded)](std::optional<std::vector<CardData>> cards) {
                         if (alive.expired()) return;
                         if (cards) {
                           target->SetCards(std::move(*cards));
                           target->SaveLeanCardData();
                         } else {
                           SetErrorUI(true);
                         }
                         // Input is freed before loaded runs, and loaded runs after a failure too.
                         // A caller that needs the deck has to look at the record again.
                         DeblockInput();
                         if (loaded) loaded();
                       });
}

bool ArenaManager::CanStartBattle(const ArenaUserData& enemy, const ItemSO* entryItem) const {
  // The same conditions as in StartBattle, apart from the scene loader, and without taking
  // anything. A battle against the own record needs no entry item.
  if (!ownRecordKnown() || enemy.userId().empty() || enemy.leanCardDataEmpty()) return false;
  if (enemy.userId() == _thisPlayerData->userId()) return true;
  return entryItem != nullptr && SaveMaster::inventory().GetItemAmount(*entryItem) >= 1;
}

ArenaManager::StartRefusal ArenaManager::StartBattle(const ArenaUserData& enemy, int deckNr, const ItemSO* entryItem) {
  // Scored only against a known own record: the result needs both scores from before the battle.
  if (!ownRecordKnown()) return StartRefusal::NoOwnRecord;
  if (enemy.userId().empty()) return StartRefusal::NoOpponent;
  if (enemy.leanCardDataEmpty()) return StartRefusal::NoDefenceDeck;
  if (!_services.loadBattle) return StartRefusal::NoBattleScene;
  ArenaData& arena = Data();
  // Both outcome actions start empty and stay so for a test battle, which therefore records no
  // result.
  BattleLaunch launch{deckNr, EnemyData(enemy), nullptr, nullptr};
  if (enemy.userId() == _thisPlayerData->userId()) {
    // A test battle against one's own defence: no cost, no score, the opponents stay.
    arena.SetDataBeforeBattle(std::nullopt, std::nullopt);
    arena.SetRequestPlayersToBattleRefreshFalse();
    _services.loadBattle(std::move(launch));
    return StartRefusal::None;
  }
  // The last test, and the only one that takes something: the refusals before it cost no item, and
  // after it the battle starts. The amount is checked first, and a removal that fails refuses the
  // battle as well.
  if (entryItem == nullptr || SaveMaster::inventory().GetItemAmount(*entryItem) < 1 ||
      !SaveMaster::inventory().RemoveItem(ItemData(*entryItem, 1))) {
    return StartRefusal::NoEntryItem;
  }
  // Both records are kept as they were before the battle, for the rank change display and for
  // matching the server's answer to the opponent.
  arena.SetDataBeforeBattle(_thisPlayerData, enemy);
  const ArenaUserData player = *_thisPlayerData;
  // The battle's actions outlive this manager (the home scene goes while the battle runs).
  auto result = [player, enemy](bool victory) {
    // Holds copies of both records and calls a static method, so it needs nothing of the manager.
    // That is also why it makes its own random source instead of using _random.
    return [player, enemy, victory] {
      RandomSource random;
      ArenaManager::ProcessBattleResult(player, enemy, victory, random);
    };
  };
  launch.onVictory = result(true);
  launch.onDefeat = result(false);
  _services.loadBattle(std::move(launch));
  return StartRefusal::None;
}

}  // namespace vestrel
