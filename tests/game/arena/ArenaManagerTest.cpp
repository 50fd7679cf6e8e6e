#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/arena/ArenaManager.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/RecordsContent.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"
#include "platform/online/FakeRealtimeDb.h"

namespace vestrel {
namespace {

using nlohmann::json;
using Op = platform::FakeRealtimeDb::Op;
using platform::DbErrorKind;

// The sync on the in-process database: the game clock on a Wednesday of week 00_2026_2.
class ArenaManagerTest : public test::RecordsContent {
protected:
  MemoryTrustedTimeStore clock;
  platform::FakeRealtimeDb db;
  std::string uid = "uidA";
  bool online = true;
  int errorShown = 0;
  int updateRequired = 0;
  int blocked = 0;
  std::vector<ArenaUserData> rankings;
  std::unique_ptr<ArenaManager> manager;

  void SetUp() override {
    RecordsContent::SetUp();
    SaveMaster::Reset();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    clock.SetLastSavedDateTime(DateTime(2026, 1, 14, 12));
    DatabaseVersionValidator::ResetStatics();
    db.callerUid = uid;
    db.currentWeek = "00_2026_2";
    db.Write("minVersion", 1300);
    SaveMaster::arenaData().SetPlayerDisplayName("Tezca");
    MakeManager();
  }
  void TearDown() override {
    manager.reset();
    DatabaseVersionValidator::ResetStatics();
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
    RecordsContent::TearDown();
  }
  void MakeManager() {
    manager = std::make_unique<ArenaManager>(
        ArenaManager::Services{db, db, [this] { return uid; }, [this] { return online; }});
    manager->SetErrorUI = [this](bool shown) { errorShown += shown ? 1 : 0; };
    manager->ShowUpdateRequired = [this] { ++updateRequired; };
    manager->BlockInput = [this] { ++blocked; };
    manager->DeblockInput = [this] { --blocked; };
    manager->SetRankingsTabUI = [this](const std::vector<ArenaUserData>* list) {
      rankings = list != nullptr ? *list : std::vector<ArenaUserData>{};
    };
  }
  // One sync to its end, pumping the database's answers as the frame loop would.
  void Sync() {
    bool done = false;
    manager->ReadWriteAllIfOnline([&done] { done = true; });
    for (int i = 0; i < 100 && !done; ++i) db.RunPending();
    db.RunPending();
    ASSERT_TRUE(done);
    EXPECT_FALSE(manager->readWriteBusy());
    EXPECT_EQ(blocked, 0) << "every input block is lifted again";
  }
  json Record(const std::string& who) { return db.Read("arenaServers/00_2026_2/server_1/" + who); }
};

TEST_F(ArenaManagerTest, FirstSyncJoinsTheWeekAndWritesTheStartingDeck) {
  Sync();
  EXPECT_EQ(errorShown, 0);
  const ArenaData& arena = SaveMaster::arenaData();
  EXPECT_EQ(arena.currentWeekPrefix(), "00_2026_2");
  EXPECT_EQ(arena.serverName(), "server_1");
  EXPECT_EQ(arena.lastWeekServerName(), "");
  EXPECT_TRUE(arena.leanArenaSystemActive());
  EXPECT_FALSE(arena.weeklyRewardsAvailable());
  EXPECT_EQ(arena.lastServerDateTime(), DateTime(2026, 1, 14, 12));
  json record = Record(uid);
  ASSERT_TRUE(record.is_object()) << db.Read("").dump();
  EXPECT_EQ(record["_arenaScore"], 1000);
  EXPECT_EQ(record["_displayName"], "Tezca");
  EXPECT_EQ(record["_heroName"], "Itzel");
  EXPECT_GT(record["_deckPower"].get<int>(), 0);
  EXPECT_FALSE(record.contains("_leanCardData"));
  json defence = db.Read("arenaDefenceSetups/" + uid);
  EXPECT_EQ(defence["_arenaScore"], 1000);
  EXPECT_EQ(defence["_leanCardData"].size(), 20u);
  EXPECT_EQ(arena.lastSavedCardSONames().size(), 20u);
  ASSERT_EQ(rankings.size(), 1u);
  EXPECT_EQ(rankings[0].userId(), uid);
  ASSERT_TRUE(manager->thisPlayerData());
  EXPECT_EQ(manager->thisPlayerData()->arenaScore(), 1000);
}

TEST_F(ArenaManagerTest, BucketReadHighestFirstTiesInDescendingKeys) {
  db.Write("arenaServers/00_2026_2/server_1/uidB", {{"_arenaScore", 1000}, {"_displayName", "B"}});
  db.Write("arenaServers/00_2026_2/server_1/uidC", {{"_arenaScore", 1200}, {"_displayName", "C"}});
  db.Write("arenaServers/00_2026_2/server_1/uidD", {{"_displayName", "no score"}});
  Sync();
  std::vector<std::string> order;
  for (const auto& r : rankings) order.push_back(r.userId() + ":" + std::to_string(r.offlineRank()));
  EXPECT_EQ(order, (std::vector<std::string>{"uidC:1", "uidB:2", "uidA:3", "uidD:4"}));
}

TEST_F(ArenaManagerTest, FailedOwnWriteShowsTheErrorPanelAndTheSyncEnds) {
  db.FailNext(Op::Update, DbErrorKind::Offline);
  Sync();
  EXPECT_GE(errorShown, 1);
  EXPECT_TRUE(SaveMaster::arenaData().lastSavedCardSONames().empty()) << "nothing remembered as written";
  // The next sync writes it.
  errorShown = 0;
  Sync();
  EXPECT_EQ(errorShown, 0);
  EXPECT_EQ(Record(uid)["_displayName"], "Tezca");
}

TEST_F(ArenaManagerTest, VersionGateRefusesAnOldAppAndOpensOnce) {
  db.Write("minVersion", 1301);
  Sync();
  EXPECT_EQ(updateRequired, 1);
  EXPECT_GE(errorShown, 1);
  EXPECT_EQ(db.callCount(Op::Join), 0) << "nothing online past the gate";
  Sync();
  EXPECT_EQ(updateRequired, 2) << "each attempt asks and shows the refusal again";
  db.Write("minVersion", 1300);
  Sync();
  EXPECT_TRUE(DatabaseVersionValidator::versionValidated());
  const int reads = db.callCount(Op::Get);
  db.Write("minVersion", 9999);
  Sync();
  EXPECT_EQ(updateRequired, 2) << "an open gate is not read again";
  EXPECT_GT(db.callCount(Op::Get), reads);
  // No node at all: an error for the wrapper, nothing shown, nothing online.
  DatabaseVersionValidator::ResetStatics();
  db.Write("minVersion", nullptr);
  const int joins = db.callCount(Op::Join);
  Sync();
  EXPECT_EQ(updateRequired, 2);
  EXPECT_EQ(db.callCount(Op::Join), joins);
}

TEST_F(ArenaManagerTest, ABattleResultWaitsInTheSaveUntilTheServerHasIt) {
  db.Write("arenaServers/00_2026_2/server_1/uidB", {{"_arenaScore", 1000}, {"_displayName", "B"}});
  Sync();
  const auto enemy = manager->GetArenaUserDataFromSnapshots(0);
  ASSERT_TRUE(enemy);
  const ArenaUserData& player = *manager->thisPlayerData();
  RandomSource random(7);
  const ArenaUserData b = enemy->userId() == "uidB" ? *enemy : *manager->GetArenaUserDataFromSnapshots(1);
  manager->ProcessBattleResult(player, b, true, random);
  ArenaData& arena = SaveMaster::arenaData();
  ASSERT_EQ(arena.pendingBattleResults().size(), 1u);
  EXPECT_EQ(arena.playerScoreIncrease(), 15);
  EXPECT_EQ(arena.enemyScoreIncrease(), -10);
  ASSERT_EQ(arena.arenaRewardItems().size(), 1u);
  EXPECT_EQ(arena.arenaRewardItems()[0].amount(), 174);
  EXPECT_EQ(SaveMaster::statisticsData().arenaBattlesWon(), 1);

  // No answer: kept (a restart keeps it too, it is in the save), tried again next time.
  db.FailNext(Op::Result, DbErrorKind::Offline);
  Sync();
  EXPECT_EQ(arena.pendingBattleResults().size(), 1u);
  EXPECT_EQ(Record(uid)["_arenaScore"], 1000);
  Sync();
  EXPECT_TRUE(arena.pendingBattleResults().empty());
  EXPECT_EQ(Record(uid)["_arenaScore"], 1015);
  EXPECT_EQ(Record("uidB")["_arenaScore"], 990);
  // The listener on the own record heard the new score.
  EXPECT_EQ(manager->thisPlayerData()->arenaScore(), 1015);

  // A refusal for good (the opponent left the bucket) drops it.
  manager->ProcessBattleResult(*manager->thisPlayerData(), b, false, random);
  db.Write("arenaServers/00_2026_2/server_1/uidB", nullptr);
  Sync();
  EXPECT_TRUE(arena.pendingBattleResults().empty());
  EXPECT_EQ(Record(uid)["_arenaScore"], 1015);
}

TEST_F(ArenaManagerTest, WeekRolloverFindsANewBucketAndRewardsOnlyAfterARead) {
  Sync();
  db.Write("arenaServers/00_2026_2/server_1/uidB", {{"_arenaScore", 900}});
  // Monday of the next week.
  clock.SetLastSavedDateTime(DateTime(2026, 1, 19, 8));
  db.currentWeek = "00_2026_3";
  std::vector<std::pair<int, std::vector<ItemData>>> rewards;
  manager->WeeklyRewardsFound = [&](int rank, const std::vector<ItemData>& items) { rewards.push_back({rank, items}); };
  db.FailNext(Op::GetOrdered, DbErrorKind::Offline);
  Sync();
  ArenaData& arena = SaveMaster::arenaData();
  EXPECT_EQ(arena.currentWeekPrefix(), "00_2026_3");
  EXPECT_EQ(arena.lastWeekPrefix(), "00_2026_2");
  EXPECT_EQ(arena.serverName(), "server_1");
  EXPECT_EQ(arena.lastWeekServerName(), "server_1");
  EXPECT_TRUE(arena.weeklyRewardsAvailable()) << "a failed read keeps the reward for later";
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(db.Read("arenaServers/00_2026_3/server_1/" + uid).is_object());
  Sync();
  EXPECT_FALSE(arena.weeklyRewardsAvailable());
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].first, 1);
  ASSERT_EQ(rewards[0].second.size(), 2u);
  EXPECT_EQ(rewards[0].second[0].amount(), 100);
  EXPECT_EQ(rewards[0].second[1].amount(), 500);
}

TEST_F(ArenaManagerTest, OfflineOrSignedOutDoesNothingAndAFailedJoinWritesNothing) {
  online = false;
  Sync();
  EXPECT_EQ(db.callCount(Op::Get), 0);
  online = true;
  uid.clear();
  Sync();
  EXPECT_EQ(errorShown, 1);
  uid = "uidA";
  db.FailNext(Op::Join, DbErrorKind::Offline);
  Sync();
  EXPECT_EQ(errorShown, 2);
  EXPECT_EQ(db.callCount(Op::Update), 0);
  EXPECT_EQ(SaveMaster::arenaData().lastServerDateTime(), DateTime()) << "the next sync rolls over again";
  Sync();
  EXPECT_EQ(SaveMaster::arenaData().serverName(), "server_1");
}

TEST_F(ArenaManagerTest, RenameWritesBothNodes) {
  Sync();
  SaveMaster::arenaData().SetPlayerDisplayName("Quetzal");
  bool done = false;
  manager->UpdateThisPlayerName([&] { done = true; });
  db.RunPending();
  db.RunPending();
  EXPECT_TRUE(done);
  EXPECT_EQ(Record(uid)["_displayName"], "Quetzal");
  EXPECT_EQ(db.Read("arenaDefenceSetups/" + uid + "/_displayName"), "Quetzal");
}

}  // namespace
}  // namespace vestrel
