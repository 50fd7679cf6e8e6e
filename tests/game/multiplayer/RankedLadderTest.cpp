/*
 * Drives the ranked ladder through whole duels and reads the outcome back from the save data:
 * rank, win streak, played and won counts, and the rewards waiting to be collected. The rank
 * tables and the season number are checked directly, without a duel. Save data and game time are
 * both reached through statics, so the fixture resets them around each test and puts its own clock
 * underneath. Moving that clock is how a test reaches a later season.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/content/FieldList.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/multiplayer/RankedDuelResult.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

using S = MultiplayerSettingsSO;

class RankedLadderTest : public test::MinimalLibraryTest {
protected:
  void SetUp() override {
    test::MinimalLibraryTest::SetUp();
    SaveMaster::Reset();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    // Mid-January 2026 is the date the tests build on: it is season 9, and the derank times loaded
    // from JSON fall in the same month.
    clock.SetLastSavedDateTime(DateTime(2026, 1, 10, 12, 0, 0));
  }
  void TearDown() override {
    // The time system was handed the address of the fixture's own clock, so its statics are reset
    // while that clock still exists.
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
    test::MinimalLibraryTest::TearDown();
  }
  // Sums over all stacks, and the total keeps growing from duel to duel until the rewards are
  // cleared. Tests therefore compare against an earlier total or clear first.
  static int PendingObsidian() {
    int total = 0;
    for (const auto& stack : SaveMaster::inventory().battleRewards()) {
      if (stack.objectName() == "Obsidian") {
        total += stack.amount();
      }
    }
    return total;
  }
  // Plays one duel in the order the game reports it: the start, then exactly one outcome. Only a
  // victory needs the random source, for its reward amount.
  void Duel(bool won) {
    RankedDuelResult::OnRankedDuelStart();
    if (won) {
      RankedDuelResult::OnRankedDuelVictory(random);
    } else {
      RankedDuelResult::OnRankedDuelDefeat();
    }
  }
  // Puts the player straight at a given rank and streak in the live save, sparing the duels that
  // would lead there.
  void LoadRanked(const char* json) {
    FieldList::Load(nlohmann::json::parse(json), SaveMaster::rankedPvPData(), "RankedPvPData");
  }
  MemoryTrustedTimeStore clock;
  RandomSource random{29};
};

TEST_F(RankedLadderTest, TablesByRankAndClamped) {
  struct Row {
    int savedRank;
    // previousRankUp is the rankUp of the rank below, so gold expects silver's 300. Bronze has
    // none below it and expects its own 200.
    int points, wins, rankUp, previousRankUp, minVictory, maxVictory;
    const char* key;
  };
  const Row rows[] = {
      {0, 1000, 5, 200, 200, 10, 15, "id_bronze_rank"},  {1, 1100, 8, 300, 200, 15, 20, "id_silver_rank"},
      {2, 1200, 12, 400, 300, 20, 25, "id_gold_rank"},   {3, 1300, 16, 500, 400, 25, 30, "id_platinum_rank"},
      {4, 1400, 20, 750, 500, 30, 35, "id_diamond_rank"}, {-3, 1000, 5, 200, 200, 10, 15, "id_bronze_rank"},
      {9, 1400, 20, 750, 500, 30, 35, "id_diamond_rank"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.savedRank);
    EXPECT_EQ(S::GetRankedPoints(row.savedRank), row.points);
    EXPECT_EQ(S::GetConsecutiveWinsNeededToNextRank(row.savedRank), row.wins);
    ASSERT_EQ(S::GetRankUpReward(row.savedRank).size(), 1u);
    EXPECT_EQ(S::GetRankUpReward(row.savedRank)[0].amount(), row.rankUp);
    EXPECT_EQ(S::GetPreviousRankUpReward(row.savedRank)[0].amount(), row.previousRankUp);
    EXPECT_EQ(S::GetRankTextKey(row.savedRank), row.key);
    // Each range holds six amounts, so 400 evenly spread draws practically cannot miss one.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      const auto reward = S::GetRandomVictoryReward(row.savedRank, random);
      ASSERT_EQ(reward.size(), 1u);
      EXPECT_EQ(reward[0].objectName(), "Obsidian");
      seen.insert(reward[0].amount());
    }
    std::set<int> every;
    for (int a = row.minVictory; a <= row.maxVictory; ++a) {
      every.insert(a);
    }
    EXPECT_EQ(seen, every);  // both bounds drawn, nothing outside
  }
}

TEST_F(RankedLadderTest, SeasonsCountCalendarMonths) {
  struct Case {
    DateTime now;
    int season;
  };
  // May 2025 is season 1 and each calendar month adds one, whatever the day: January 2026 is 8
  // months later, hence 9.
  const Case cases[] = {{DateTime(2025, 5, 1), 1},          {DateTime(2025, 5, 31, 23, 59, 59), 1},
                        {DateTime(2025, 6, 1), 2},          {DateTime(2025, 12, 31), 8},
                        {DateTime(2026, 1, 1), 9},          {DateTime(2026, 4, 30), 12},
                        {DateTime(2027, 5, 1), 25}};
  for (const Case& c : cases) {
    EXPECT_EQ(S::GetSeasonNr(c.now), c.season) << c.now.year() << "-" << c.now.month();
  }
  EXPECT_EQ(S::GetSeasonNr(), 9);  // the game clock stands in January 2026
}

TEST_F(RankedLadderTest, FiveVictoriesFromBronzeReachSilver) {
  for (int i = 0; i < 4; ++i) {
    Duel(true);
    EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), i + 1);
  }
  EXPECT_EQ(SaveMaster::rankedPvPData().currentRank(), 0);
  // Taken before the fifth win so that the promotion's payout can be separated from the first four
  // rewards.
  const int beforeRankUp = PendingObsidian();
  EXPECT_GE(beforeRankUp, 4 * 10);
  EXPECT_LE(beforeRankUp, 4 * 15);
  Duel(true);
  const auto& ranked = SaveMaster::rankedPvPData();
  EXPECT_EQ(ranked.currentRank(), 1);
  EXPECT_EQ(ranked.consecutivePvPWins(), 0);
  EXPECT_TRUE(ranked.showRankUpDisplay());
  // The rank-up pays bronze's 200; the victory reward is drawn at silver.
  const int paid = PendingObsidian() - beforeRankUp - 200;
  EXPECT_GE(paid, 15);
  EXPECT_LE(paid, 20);
  EXPECT_EQ(SaveMaster::statisticsData().rankedPvPMatchesPlayed(), 5);
  EXPECT_EQ(SaveMaster::statisticsData().rankedPvPMatchesWon(), 5);
}

TEST_F(RankedLadderTest, DefeatsKeepTheirLossAndCountAsPlayed) {
  Duel(true);
  Duel(true);
  Duel(false);
  // A defeat takes one win off instead of clearing the streak: 2, 1, 0, -1. The negative value
  // stays stored until it is corrected.
  EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), 1);
  Duel(false);
  Duel(false);
  EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), -1);
  SaveMaster::rankedPvPData().CorrectRankedPvpWinsIfLessThanZero();  // the next look at the duel screen
  EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), 0);
  EXPECT_EQ(SaveMaster::statisticsData().rankedPvPMatchesPlayed(), 5);
  EXPECT_EQ(SaveMaster::statisticsData().rankedPvPMatchesWon(), 2);
}

TEST_F(RankedLadderTest, GoldToPlatinumAndTheDiamondRewardOncePerSeason) {
  // Eleven wins is one short of gold's twelve, so a single victory promotes.
  LoadRanked(R"({"_currentRank":2,"_consecutivePvPWins":11,"_lastDerankTime":"2026-01-02T00:00:00.0000000"})");
  Duel(true);
  EXPECT_EQ(SaveMaster::rankedPvPData().currentRank(), 3);
  // Takes off gold's rank-up reward of 400; the rest is the victory reward, already drawn from
  // platinum's 25 to 30.
  const int gold = PendingObsidian() - 400;
  EXPECT_GE(gold, 25);
  EXPECT_LE(gold, 30);

  SaveMaster::inventory().ClearBattleRewards();
  // One win short of diamond's twenty. There is no higher rank, so reaching it pays 750 and the
  // streak stays at 20 instead of returning to 0.
  LoadRanked(R"({"_currentRank":4,"_consecutivePvPWins":19,"_finalRewardObtained":false,"_lastDerankTime":"2026-01-02T00:00:00.0000000"})");
  Duel(true);
  EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), 20);
  EXPECT_GE(PendingObsidian(), 750 + 30);
  EXPECT_LE(PendingObsidian(), 750 + 35);
  const int afterFinal = PendingObsidian();
  Duel(true);
  EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), 20);
  EXPECT_LE(PendingObsidian() - afterFinal, 35);  // only the victory reward

  // Two months skipped: two ranks lost, wins reset and the final reward available again.
  clock.SetLastSavedDateTime(DateTime(2026, 3, 5));
  EXPECT_TRUE(SaveMaster::rankedPvPData().DeRankIfNextSeason());
  EXPECT_EQ(SaveMaster::rankedPvPData().currentRank(), 2);
  EXPECT_EQ(SaveMaster::rankedPvPData().consecutivePvPWins(), 0);
  EXPECT_FALSE(SaveMaster::rankedPvPData().finalRewardObtained());
  // Six more months would take rank 2 down to -4, which exercises the lower bound.
  clock.SetLastSavedDateTime(DateTime(2026, 9, 5));
  EXPECT_TRUE(SaveMaster::rankedPvPData().DeRankIfNextSeason());
  EXPECT_EQ(SaveMaster::rankedPvPData().currentRank(), 0);  // never below bronze
}

}  // namespace
}  // namespace vestrel
