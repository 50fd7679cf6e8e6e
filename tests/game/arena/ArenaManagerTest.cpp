/*
 * Runs ArenaManager against an in-process database and a clock set by the test. A test seeds
 * database nodes and the saved arena data, runs one sync, then checks the nodes, the save and what
 * the manager reported through its callbacks. The save is static and the database belongs to the
 * fixture, so both outlive a manager, and building a new one acts like restarting the app. The
 * second fixture fills a bucket with ranked opponents to test how they are chosen, how battles
 * start and how results and weekly rewards come back.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/arena/ArenaManager.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/RecordFacts.h"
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
  // The manager asks for this and for the online flag through lambdas that read the members on
  // each call. A test can sign out, switch user or go offline just by assigning them, without a
  // new manager.
  std::string uid = "uidA";
  bool online = true;
  // Counts only the calls that show the panel; calls that hide it add nothing.
  int errorShown = 0;
  int updateRequired = 0;
  // A balance and not a total: up on each block, down on each release. Zero means input is free, a
  // positive value means a block was left behind.
  int blocked = 0;
  std::vector<ArenaUserData> rankings;
  std::unique_ptr<ArenaManager> manager;

  // The statics are reset before this test's clock, version and name go in. The manager comes
  // last, so it never sees the state of an earlier test.
  void SetUp() override {
    RecordsContent::SetUp();
    SaveMaster::Reset();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    clock.SetLastSavedDateTime(DateTime(2026, 1, 14, 12));
    DatabaseVersionValidator::ResetStatics();
    db.callerUid = uid;
    db.currentWeek = "00_2026_2";
    // The gate passes the app at 1300 and refuses it at 1301, as the version test shows, so this
    // is the highest minimum that still lets a sync through.
    db.Write("minVersion", 1300);
    SaveMaster::arenaData().SetPlayerDisplayName("Tezca");
    MakeManager();
  }
  // The manager goes first, while the database it refers to is still there. TimeSystem was given
  // the address of the clock member, so it is reset before the fixture and its clock are
  // destroyed.
  void TearDown() override {
    manager.reset();
    DatabaseVersionValidator::ResetStatics();
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
    RecordsContent::TearDown();
  }
  // Replaces the manager but leaves database and save as they are. The same fake stands in for the
  // first two services.
  void MakeManager() {
    manager = std::make_unique<ArenaManager>(
        ArenaManager::Services{db, db, [this] { return uid; }, [this] { return online; }});
    MakeManagerCallbacksOnly();
  }
  // Kept apart from MakeManager for tests that build the manager with services of their own, such
  // as one that records battle launches, and still want the counters.
  void MakeManagerCallbacksOnly() {
    manager->SetErrorUI = [this](bool shown) { errorShown += shown ? 1 : 0; };
    manager->ShowUpdateRequired = [this] { ++updateRequired; };
    manager->BlockInput = [this] { ++blocked; };
    manager->DeblockInput = [this] { --blocked; };
    // The manager may pass null instead of a list; that is taken as an empty ranking.
    manager->SetRankingsTabUI = [this](const std::vector<ArenaUserData>* list) {
      rankings = list != nullptr ? *list : std::vector<ArenaUserData>{};
    };
  }
  // One sync to its end, pumping the database's answers as the frame loop would.
  void Sync() {
    bool done = false;
    manager->ReadWriteAllIfOnline([&done] { done = true; });
    // Answers can lead to further requests, so one round is not enough. The limit of 100 turns a
    // sync that never finishes into a failed test instead of a hang, and the extra round
    // afterwards delivers what was still queued when the callback came.
    for (int i = 0; i < 100 && !done; ++i) db.RunPending();
    db.RunPending();
    ASSERT_TRUE(done);
    EXPECT_FALSE(manager->readWriteBusy());
    EXPECT_EQ(blocked, 0) << "every input block is lifted again";
  }
  // Fixed to the first bucket of week 00_2026_2. Tests that move on to another week read their
  // path directly.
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
  // The bucket record carries the hero and the power but no cards; the 20 cards are only in the
  // defence node. Reading a whole bucket therefore does not load every player's deck.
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
  // A record without a score is still listed, after all those that have one.
  db.Write("arenaServers/00_2026_2/server_1/uidD", {{"_displayName", "no score"}});
  Sync();
  std::vector<std::string> order;
  for (const auto& r : rankings) order.push_back(r.userId() + ":" + std::to_string(r.offlineRank()));
  // The sync adds uidA with 1000 points, which ties with uidB. Of equal scores the higher key
  // comes first, so uidB is 2 and uidA is 3. Ranks start at 1 and a tie does not share one.
  EXPECT_EQ(order, (std::vector<std::string>{"uidC:1", "uidB:2", "uidA:3", "uidD:4"}));
}

TEST_F(ArenaManagerTest, FailedOwnWriteShowsTheErrorPanelAndTheSyncEnds) {
  // Only the next update fails. Later ones go through again, which the second sync relies on.
  db.FailNext(Op::Update, DbErrorKind::Offline);
  Sync();
  EXPECT_GE(errorShown, 1);
  // The card names are remembered only after a successful write. Remembering them earlier would
  // make the deck look saved although the server never got it.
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
  // Once the gate has opened, the result is static and even a minimum of 9999 changes nothing. The
  // growing read count shows that the sync really went on and did not just stop early.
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
  // The fixed seed makes the random part of the result repeatable, so the reward amount can be
  // compared exactly.
  RandomSource random(7);
  // The own record is in the bucket too and both have 1000 points, so the opponent is picked by id
  // instead of by trusting the position.
  const ArenaUserData b = enemy->userId() == "uidB" ? *enemy : *manager->GetArenaUserDataFromSnapshots(1);
  manager->ProcessBattleResult(player, b, true, random);
  ArenaData& arena = SaveMaster::arenaData();
  ASSERT_EQ(arena.pendingBattleResults().size(), 1u);
  // These are the changes expected for this pairing. Once the server has the result they give 1000
  // + 15 = 1015 for the player and 1000 - 10 = 990 for the opponent.
  EXPECT_EQ(arena.playerScoreIncrease(), 15);
  EXPECT_EQ(arena.enemyScoreIncrease(), -10);
  ASSERT_EQ(arena.arenaRewardItems().size(), 1u);
  EXPECT_EQ(arena.arenaRewardItems()[0].amount(), 174);
  // The local statistics count the win at once, without waiting for the server.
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
  // Writing null removes the record. The result can then never be accepted, and keeping it would
  // repeat the same refused request on every sync.
  db.Write("arenaServers/00_2026_2/server_1/uidB", nullptr);
  Sync();
  EXPECT_TRUE(arena.pendingBattleResults().empty());
  EXPECT_EQ(Record(uid)["_arenaScore"], 1015);
}

TEST_F(ArenaManagerTest, WeekRolloverFindsANewBucketAndRewardsOnlyAfterARead) {
  Sync();
  // With 900 points against the player's 1000 this opponent puts the player at rank 1, which the
  // reward below depends on.
  db.Write("arenaServers/00_2026_2/server_1/uidB", {{"_arenaScore", 900}});
  // Monday of the next week.
  clock.SetLastSavedDateTime(DateTime(2026, 1, 19, 8));
  // The clock and the database each have their own idea of the week, so both are moved forward
  // together.
  db.currentWeek = "00_2026_3";
  db.lastWeek = "00_2026_2";
  // A band holds its first and last rank, then its two amounts. Rank 1 falls into the first band
  // and earns 100 and 500; ranks 2 to 10 would earn 50 and 200.
  db.bands = {{1, 1, 100, 500}, {2, 10, 50, 200}};
  std::vector<std::pair<int, std::vector<ItemData>>> rewards;
  manager->WeeklyRewardsFound = [&](int rank, const std::vector<ItemData>& items) { rewards.push_back({rank, items}); };
  // The rollover itself succeeds and only the reward request fails. The flag has to survive that,
  // so that the following sync can ask again.
  db.FailNext(Op::WeeklyReward, DbErrorKind::Offline);
  Sync();
  ArenaData& arena = SaveMaster::arenaData();
  EXPECT_EQ(arena.currentWeekPrefix(), "00_2026_3");
  EXPECT_EQ(arena.lastWeekPrefix(), "00_2026_2");
  EXPECT_EQ(arena.serverName(), "server_1");
  // Both weeks use the name server_1, and only the week prefix tells the two buckets apart. The
  // old name is kept because the reward is looked up by it.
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
  // The count covers both syncs so far, the offline one and the signed-out one, which together
  // raise the panel once.
  EXPECT_EQ(errorShown, 1);
  uid = "uidA";
  db.FailNext(Op::Join, DbErrorKind::Offline);
  Sync();
  EXPECT_EQ(errorShown, 2);
  // Without a joined bucket there is no place for the record, so a failed join must end the sync
  // before the first write.
  EXPECT_EQ(db.callCount(Op::Update), 0);
  // The time stamp stays at its default value after a failed join. Stamping it would make the next
  // sync believe that this week had already been joined.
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
  // The second round delivers whatever was queued while the first one was being answered.
  db.RunPending();
  EXPECT_TRUE(done);
  EXPECT_EQ(Record(uid)["_displayName"], "Quetzal");
  // The display name is stored in the bucket record and again in the defence node, so a rename
  // that wrote only one would leave the two in disagreement.
  EXPECT_EQ(db.Read("arenaDefenceSetups/" + uid + "/_displayName"), "Quetzal");
}


// ---- opponents ----

// A bucket of `size` records, highest score at position 0, the player at position `own`.
class ArenaOpponentsTest : public ArenaManagerTest {
protected:
  // Zero padding keeps the keys the same length, so position 7 becomes p007 and sorts before p012.
  static std::string Key(int position) { return fmt::format("p{:03d}", position); }
  // Scores fall by 10 per position, so position 12 has 2880 and no two records tie. An own
  // position of -1 matches no turn of the loop and leaves the player out; the sync then adds the
  // record itself.
  void MakeBucket(int size, int own) {
    for (int p = 0; p < size; ++p) {
      // The player's own record as an earlier sync of the week left it, its defence saved.
      if (p == own) {
        const GlobalSettingsSO& global = *SOLibrary::globalSettings();
        SaveMaster::arenaData().SetLastSavedCardSONames(global.GetStartingDeckCardSONames(), global.startingHero(), 0);
        db.Write("arenaServers/00_2026_2/server_1/" + uid, {{"_arenaScore", 3000 - 10 * p}, {"_displayName", "Tezca"}});
        continue;
      }
      db.Write("arenaServers/00_2026_2/server_1/" + Key(p),
               {{"_arenaScore", 3000 - 10 * p}, {"_displayName", Key(p)}, {"_heroName", "Itzel"}, {"_heroLevel", 1}});
    }
  }
  // Ranks start at 1 and the test's positions at 0, so rank 4 is position 3.
  static std::vector<int> Positions(const std::vector<ArenaUserData>& records) {
    std::vector<int> positions;
    for (const auto& r : records) positions.push_back(r.offlineRank() - 1);
    return positions;
  }
  static std::vector<std::string> Users(const std::vector<ArenaUserData>& records) {
    std::vector<std::string> users;
    for (const auto& r : records) users.push_back(r.userId());
    return users;
  }
  // Includes both ends and counts down when the start is the larger number: Span(0, 2) is 0, 1, 2
  // and Span(39, 34) is 39 down to 34.
  static std::vector<int> Span(int from, int to) {
    std::vector<int> v;
    for (int p = from; from <= to ? p <= to : p >= to; p += from <= to ? 1 : -1) v.push_back(p);
    return v;
  }
  static std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& part : parts) v.insert(v.end(), part.begin(), part.end());
    return v;
  }
  // Stores a full defence of 20 equal cards under the given user. MakeBucket writes none, so a
  // test has to call this for each opponent whose deck it wants to load.
  void PutDefence(const std::string& who) {
    const std::vector<std::string> names(20, "Warrior");
    const auto cards = RecordFacts::CardNamesToCardData(&names, SaveMaster::playerData());
    const ArenaUserData full(cards, SOLibrary::GetHeroSO("Itzel"), 0, ArenaOwnFacts{who, who, 1, 1000});
    db.Write("arenaDefenceSetups/" + who, full.ToJsonText());
  }
};

TEST_F(ArenaOpponentsTest, CandidatesAroundTheOwnRank) {
  struct Case {
    int size, own;
    std::vector<int> expected;
  };
  // At most 20 candidates are gathered: up to ten directly above the player, up to ten below, then
  // more from whichever side still has some. For position 50 of 55 that is 40 to 49, only four
  // below, and six more above, from 39 down to 34. The lists are compared in this gathering order.
  const std::vector<Case> cases{
      {21, 3, Concat({Span(0, 2), Span(4, 20)})},
      {55, 50, Concat({Span(40, 49), Span(51, 54), Span(39, 34)})},
      {30, 0, Span(1, 20)},                    // first: all from below
      {30, 29, Concat({Span(19, 28), Span(18, 9)})},  // last: the range above, then further above
      {4, 1, {0, 2, 3}},                       // smaller than the window: everybody else
      {1, 0, {}},                              // alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("bucket of {}, own position {}", c.size, c.own));
    // Each case needs an empty bucket and no remembered opponents, otherwise the records of a
    // larger case before it would stay in the ranking.
    db.Write("arenaServers", nullptr);
    SaveMaster::arenaData().SetPlayersToBattle({});
    MakeBucket(c.size, c.own);
    MakeManager();
    Sync();
    manager->FindPotentialPlayersToBattle();
    EXPECT_EQ(Positions(manager->potentialPlayersToBattle()), c.expected);
  }
}

TEST_F(ArenaOpponentsTest, WithoutTheOwnRecordTheTopOfTheBucket) {
  // All 25 records have at least 2760 points, so the player who joins with 1000 lands behind them
  // and does not shift positions 0 to 24.
  MakeBucket(25, -1);
  Sync();
  // The read happened with the own record in it; drop it from the snapshot's point of view.
  uid = "someoneElse";
  manager->FindPotentialPlayersToBattle();
  EXPECT_EQ(Positions(manager->potentialPlayersToBattle()), Span(0, 19));
}

TEST_F(ArenaOpponentsTest, RefreshRules) {
  // Position 12 has ten players above and more than ten below, so the candidates are 2 to 11 and
  // 13 to 22.
  MakeBucket(30, 12);
  bool refreshPossible = false;
  int noOthers = -1;
  manager->SetBattleTabUI = [&](bool possible) { refreshPossible = possible; };
  manager->SetNoOtherPlayersText = [&](bool shown) { noOthers = shown ? 1 : 0; };
  Sync();
  ArenaData& arena = SaveMaster::arenaData();
  // The first read draws five of the twenty candidates, best rank first.
  const auto first = arena.playersToBattle();
  ASSERT_EQ(first.size(), 5u);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end(),
                             [](const auto& a, const auto& b) { return a.offlineRank() < b.offlineRank(); }));
  for (const auto& r : first) EXPECT_NE(r.userId(), uid);
  EXPECT_TRUE(refreshPossible);
  EXPECT_EQ(noOthers, 0);
  const DateTime stamped = arena.lastPlayersToBattleRefreshTime();

  // Same day: the same opponents with fresh scores.
  db.Write("arenaServers/00_2026_2/server_1/" + first[0].userId() + "/_arenaScore", 5000);
  MakeManager();
  Sync();
  EXPECT_EQ(Users(arena.playersToBattle())[0], first[0].userId()) << "fresh score and rank, still offered";
  auto same = Users(arena.playersToBattle());
  auto before = Users(first);
  // Sorted by id because only the membership has to be the same; the ranks may have changed the
  // order.
  std::sort(same.begin(), same.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(same, before);
  EXPECT_EQ(arena.playersToBattle()[0].offlineRank(), 1);
  EXPECT_EQ(arena.playersToBattle()[0].arenaScore(), 5000);

  // An opponent gone from the bucket: a whole new draw.
  const std::string gone = arena.playersToBattle()[1].userId();
  // One missing opponent is enough to discard all five. The others may be drawn again, so the test
  // only rules out the one that is gone.
  db.Write("arenaServers/00_2026_2/server_1/" + gone, nullptr);
  MakeManager();
  Sync();
  for (const auto& r : arena.playersToBattle()) EXPECT_NE(r.userId(), gone);
  EXPECT_EQ(arena.playersToBattle().size(), 5u);

  // The next calendar day draws again; so does a request (set by a scored battle).
  clock.SetLastSavedDateTime(DateTime(2026, 1, 15, 9));
  MakeManager();
  Sync();
  EXPECT_EQ(arena.lastPlayersToBattleRefreshTime(), DateTime(2026, 1, 15, 9));
  EXPECT_NE(arena.lastPlayersToBattleRefreshTime(), stamped);
  arena.SetDataBeforeBattle(ArenaUserData(), std::nullopt);
  EXPECT_TRUE(arena.requestPlayersToBattleRefresh());
  MakeManager();
  Sync();
  // The draw uses up the request. If it stayed set, every later sync would replace the opponents
  // again.
  EXPECT_FALSE(arena.requestPlayersToBattleRefresh());
}

TEST_F(ArenaOpponentsTest, RefreshPossibleOnlyWithMorePlayersThanRowsAndThePlayer) {
  // The tab has five rows. With six players, the five others already fill them and a refresh could
  // offer nobody new; the seventh player makes the first real choice. Alone in the bucket, the
  // player gets the text about no other players instead.
  for (const auto& [size, possible] : std::vector<std::pair<int, bool>>{{6, false}, {7, true}, {1, false}}) {
    SCOPED_TRACE(size);
    db.Write("arenaServers", nullptr);
    MakeBucket(size, 0);
    MakeManager();
    // Empty until the callback runs, so a callback that never came fails the comparison instead of
    // passing as false.
    std::optional<bool> refresh;
    std::optional<bool> noOthers;
    manager->SetBattleTabUI = [&](bool p) { refresh = p; };
    manager->SetNoOtherPlayersText = [&](bool shown) { noOthers = shown; };
    Sync();
    EXPECT_EQ(refresh, possible);
    EXPECT_EQ(noOthers, size == 1);
    EXPECT_EQ(SaveMaster::arenaData().playersToBattle().size(), static_cast<std::size_t>(std::min(size - 1, 5)));
  }
}

TEST_F(ArenaOpponentsTest, APaidRefreshWithAsManyCandidatesAsRowsKeepsTheGatheringOrder) {
  MakeBucket(6, 2);
  Sync();
  manager->FindPotentialPlayersToBattle();
  int tabShown = 0;
  // Set only after the sync, so the counter holds just the calls made by the purchase.
  manager->SetBattleTabUI = [&](bool) { ++tabShown; };
  manager->RefreshPurchased();
  // Five candidates for five rows leave nothing to draw, so they are taken as gathered: 0 and 1
  // from above, then 3, 4 and 5 from below.
  EXPECT_EQ(Positions(SaveMaster::arenaData().playersToBattle()), (std::vector<int>{0, 1, 3, 4, 5}));
  EXPECT_EQ(tabShown, 1);
}

TEST_F(ArenaOpponentsTest, TheDefenceIsFetchedOncePerRecord) {
  MakeBucket(3, 0);
  PutDefence(Key(1));
  Sync();
  ArenaUserData record = *manager->GetArenaUserDataFromSnapshots(1);
  EXPECT_TRUE(record.leanCardDataEmpty());
  // The sync has made reads of its own, so only the difference from this count belongs to loading
  // the defence.
  const int readsBefore = db.callCount(Op::Get);
  int loaded = 0;
  for (int i = 0; i < 2; ++i) {
    // The first pass fills the record with its cards. The second finds them there and runs the
    // continuation without another read, so two calls cost one.
    manager->LoadDefenceSetupIfNeeded(record, [&] { ++loaded; });
    db.RunPending();
  }
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(db.callCount(Op::Get) - readsBefore, 1);
  EXPECT_EQ(record.GetCardData().size(), 20u);
  EXPECT_EQ(blocked, 0);

  // No defence stored: the error panel, no cards, input free again, the continuation still runs.
  ArenaUserData missing = *manager->GetArenaUserDataFromSnapshots(2);
  errorShown = 0;
  manager->LoadDefenceSetupIfNeeded(missing, [&] { ++loaded; });
  db.RunPending();
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(errorShown, 1);
  EXPECT_TRUE(missing.leanCardDataEmpty());
  EXPECT_EQ(blocked, 0);
}

TEST_F(ArenaOpponentsTest, AScoredBattleCostsTheEntryItemAndRecordsItsResult) {
  MakeBucket(3, 1);
  PutDefence(Key(0));
  // Starting a battle ends in this list instead of a scene change, so the test can look at the
  // launch and run its victory action itself.
  std::vector<ArenaManager::BattleLaunch> launches;
  auto services = ArenaManager::Services{db, db, [this] { return uid; }, [this] { return online; },
                                         [&](ArenaManager::BattleLaunch launch) { launches.push_back(launch); }};
  const ItemSO* entry = SOLibrary::jade();
  ASSERT_NE(entry, nullptr);
  manager = std::make_unique<ArenaManager>(services);
  ArenaUserData enemy;
  // Before the own record is known nothing starts and nothing is taken.
  Inventory& inventory = SaveMaster::inventory();
  // Brings the stock to exactly one item whatever the records gave at the start, so that a single
  // battle uses up all of it.
  if (const int owned = inventory.GetItemAmount(*entry); owned > 0) inventory.RemoveItem(ItemData(*entry, owned));
  inventory.AddItem(ItemData(*entry, 1));
  EXPECT_EQ(manager->StartBattle(enemy, 1, entry), ArenaManager::StartRefusal::NoOwnRecord);
  // MakeManager would replace this manager by one without the launch service, so only the
  // callbacks are added.
  MakeManagerCallbacksOnly();
  Sync();
  enemy = *manager->GetArenaUserDataFromSnapshots(0);
  // The opponent came from the bucket, which holds no cards. The battle is refused until the
  // defence is loaded, and the entry item is not taken, as the successful start below still finds
  // it.
  EXPECT_EQ(manager->StartBattle(enemy, 1, entry), ArenaManager::StartRefusal::NoDefenceDeck);
  manager->LoadDefenceSetupIfNeeded(enemy, nullptr);
  db.RunPending();
  ASSERT_TRUE(manager->CanStartBattle(enemy, entry));
  EXPECT_EQ(manager->StartBattle(enemy, 2, entry), ArenaManager::StartRefusal::None);
  // The item is taken when the battle starts, not when it ends, so a lost or abandoned battle
  // costs it as well.
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*entry), 0);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].deckNr, 2);
  EXPECT_EQ(launches[0].enemy.cards().size(), 20u);
  ASSERT_TRUE(launches[0].onVictory);
  ArenaData& arena = SaveMaster::arenaData();
  ASSERT_TRUE(arena.enemyDataBeforeBattle());
  EXPECT_EQ(arena.enemyDataBeforeBattle()->userId(), Key(0));
  EXPECT_TRUE(arena.requestPlayersToBattleRefresh());
  // No entry item left: refused, the button greyed.
  EXPECT_FALSE(manager->CanStartBattle(enemy, entry));
  EXPECT_EQ(manager->StartBattle(enemy, 2, entry), ArenaManager::StartRefusal::NoEntryItem);

  // The battle is won (the battle scene runs the action after the home scene has gone).
  const auto victory = launches[0].onVictory;
  // The manager is destroyed before the action runs, so the action must not depend on it. It
  // writes the result into the save, where the next manager finds it.
  manager.reset();
  victory();
  ASSERT_EQ(arena.pendingBattleResults().size(), 1u);
  EXPECT_TRUE(arena.pendingBattleResults()[0].isVictory());
  EXPECT_EQ(arena.pendingBattleResults()[0].opponentUserId(), Key(0));

  // Back home: the sync sends it, the read shows the result screen with both new records.
  std::vector<std::pair<ArenaUserData, ArenaUserData>> shown;
  MakeManager();
  manager->SetRankChangeUI = [&](const ArenaUserData& p, const ArenaUserData& e) { shown.push_back({p, e}); };
  Sync();
  EXPECT_TRUE(arena.pendingBattleResults().empty());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first.userId(), uid);
  EXPECT_EQ(shown[0].second.userId(), Key(0));
  // The player was at position 1 with 2990 points and the opponent at 0 with 3000. Scores beyond
  // these show that the result screen uses the records read after the result was sent.
  EXPECT_GT(shown[0].first.arenaScore(), 2990) << "the server's new score";
  EXPECT_LT(shown[0].second.arenaScore(), 3000);
  // The data from before the battle triggers the result screen, so it is cleared once shown;
  // otherwise each later sync would bring the screen up again.
  EXPECT_FALSE(arena.enemyDataBeforeBattle()) << "shown once";
}

TEST_F(ArenaOpponentsTest, ATestBattleAgainstTheOwnDefenceIsFree) {
  MakeBucket(8, 3);
  std::vector<ArenaManager::BattleLaunch> launches;
  manager = std::make_unique<ArenaManager>(ArenaManager::Services{
      db, db, [this] { return uid; }, [this] { return online; },
      [&](ArenaManager::BattleLaunch launch) { launches.push_back(launch); }});
  MakeManagerCallbacksOnly();
  Sync();
  // Remembered so that the opponents can be compared after the restart at the end.
  const auto offered = Users(SaveMaster::arenaData().playersToBattle());
  ASSERT_TRUE(manager->thisPlayerData());
  const ArenaUserData own = *manager->thisPlayerData();
  EXPECT_FALSE(own.leanCardDataEmpty()) << "the own record carries the saved defence";
  EXPECT_TRUE(manager->CanStartBattle(own, nullptr)) << "no entry item needed";
  EXPECT_EQ(manager->StartBattle(own, 1, nullptr), ArenaManager::StartRefusal::None);
  ASSERT_EQ(launches.size(), 1u);
  // Without victory and defeat actions the outcome cannot reach the save, so a test battle changes
  // no score.
  EXPECT_FALSE(launches[0].onVictory);
  EXPECT_FALSE(launches[0].onDefeat);
  EXPECT_FALSE(SaveMaster::arenaData().enemyDataBeforeBattle());
  // A scored battle requests new opponents; this one must not, or starting a free battle would be
  // a way to redraw them without paying.
  EXPECT_FALSE(SaveMaster::arenaData().requestPlayersToBattleRefresh());
  MakeManager();
  Sync();
  EXPECT_EQ(Users(SaveMaster::arenaData().playersToBattle()), offered) << "the opponents stay";
}

// The server pays last week's band once, whichever device asks first; the older key scheme is
// looked at when the new one does not hold the player.
TEST_F(ArenaOpponentsTest, WeeklyRewardPaidOnceAcrossDevicesWithTheOldKeyFallback) {
  Sync();
  // Removes the week's bucket under the new key, so the reward can only be found under the key
  // without the leading part.
  db.Write("arenaServers/00_2026_2", nullptr);
  // The player's 1200 points are behind the other's 1300, which makes rank 2. The record without a
  // score does not push the rank down.
  db.Write("arenaServers/2026_2/server_4/" + uid, {{"_arenaScore", 1200}});
  db.Write("arenaServers/2026_2/server_4/other", {{"_arenaScore", 1300}});
  db.Write("arenaServers/2026_2/server_4/noScore", {{"_displayName", "x"}});
  clock.SetLastSavedDateTime(DateTime(2026, 1, 19, 8));
  db.currentWeek = "00_2026_3";
  db.lastWeek = "00_2026_2";
  // Rank 2 lies in the second band, from 2 to 3, and earns 200 and 1000.
  db.bands = {{1, 1, 300, 1500}, {2, 3, 200, 1000}};
  // Copied before the rollover, so putting it back later restores a save that knows nothing of the
  // reward already paid.
  const ArenaData saved = SaveMaster::arenaData();  // the second device's copy of the save
  std::vector<int> ranks;
  manager->WeeklyRewardsFound = [&](int rank, const std::vector<ItemData>& items) {
    ranks.push_back(rank);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].amount(), 200);
    EXPECT_EQ(items[1].amount(), 1000);
  };
  Sync();
  EXPECT_EQ(ranks, std::vector<int>{2});
  EXPECT_EQ(SaveMaster::statisticsData().highestArenaRankReached(), 2);
  // From here on the test acts as the second device: an old save and a new manager on the same
  // database, which alone remembers the payment.
  SaveMaster::arenaData() = saved;
  MakeManager();
  manager->WeeklyRewardsFound = [&](int rank, const std::vector<ItemData>&) { ranks.push_back(rank); };
  Sync();
  EXPECT_EQ(ranks, std::vector<int>{2}) << "the second device is not paid again";
  // The refusal settles the matter for this device too. If the flag stayed set, it would ask again
  // on every sync.
  EXPECT_FALSE(SaveMaster::arenaData().weeklyRewardsAvailable());
}

}  // namespace
}  // namespace vestrel
