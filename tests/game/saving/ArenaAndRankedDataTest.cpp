/*
 * Checks the ranked ladder and the arena record under a clock that the tests set by hand.
 * TimeSystem takes its time from the fixture's store, so moving that store's date is how a test
 * reaches another week or month. Ranked rewards do not stay in the ranked record: they land among
 * the pending battle rewards of SaveMaster's inventory, where PendingObsidian reads them. Both
 * TimeSystem and SaveMaster hold static state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include "game/content/FieldList.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

class ArenaAndRankedDataTest : public test::MinimalLibraryTest {
protected:
  void SetUp() override {
    test::MinimalLibraryTest::SetUp();
    SaveMaster::Reset();
    TimeSystem::ResetStatics();
    // Set after the reset and by address: clock is a member of the fixture, and TearDown resets
    // TimeSystem while it still exists.
    TimeSystem::SetTrustedTimeStore(&clock);
    clock.SetLastSavedDateTime(DateTime(2024, 1, 10, 12, 0, 0));
  }
  void TearDown() override {
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
    test::MinimalLibraryTest::TearDown();
  }
  // A duel: one win taken at the start, two given back for a victory.
  void Duel(RankedPvPData& ranked, bool won) {
    ranked.DecreaseRankedPvpWins();
    if (won) {
      ranked.AddRankedPvpWin();
    }
  }
  // Gives the amount of the first Obsidian stack, or 0 if there is none. Rewards add up within a
  // test, even across separate ranked records, because they share one inventory.
  int PendingObsidian() const {
    for (const auto& stack : SaveMaster::inventory().battleRewards()) {
      if (stack.objectName() == "Obsidian") {
        return stack.amount();
      }
    }
    return 0;
  }
  MemoryTrustedTimeStore clock;
};

TEST_F(ArenaAndRankedDataTest, WinsClimbTheLadderAndTheTopRewardComesOnce) {
  RankedPvPData ranked;
  FieldList::Load(nlohmann::json::parse(R"({"_consecutivePvPWins":4})"), ranked, "RankedPvPData");
  // 4 - 1 + 2 = 5 wins, which reaches rank 1; the count then starts again at 0 for the next rank.
  Duel(ranked, true);
  EXPECT_EQ(ranked.currentRank(), 1);
  EXPECT_EQ(ranked.consecutivePvPWins(), 0);
  EXPECT_TRUE(ranked.showRankUpDisplay());
  EXPECT_TRUE(ranked.holdBattleRewardsManager());
  EXPECT_EQ(PendingObsidian(), 200);

  RankedPvPData top;
  FieldList::Load(nlohmann::json::parse(R"({"_currentRank":4,"_consecutivePvPWins":19})"), top, "RankedPvPData");
  // 19 - 1 + 2 = 20 at rank 4 pays the final 750 on top of the earlier 200.
  Duel(top, true);
  EXPECT_EQ(top.consecutivePvPWins(), 20);
  EXPECT_TRUE(top.finalRewardObtained());
  EXPECT_EQ(PendingObsidian(), 200 + 750);
  // 20 - 1 + 2 would be 21, but the count is held at 20. The recorded final reward keeps the 750
  // from being paid again when 20 is reached a second time.
  Duel(top, true);
  EXPECT_EQ(top.consecutivePvPWins(), 20);
  EXPECT_EQ(PendingObsidian(), 200 + 750);
  EXPECT_EQ(top.currentRank(), 4);

  RankedPvPData lost;
  // The win is taken before the result is known, so a new record stands at 0 - 1 = -1 after a
  // defeat until the correction lifts it to 0.
  Duel(lost, false);
  EXPECT_EQ(lost.consecutivePvPWins(), -1);
  lost.CorrectRankedPvpWinsIfLessThanZero();
  EXPECT_EQ(lost.consecutivePvPWins(), 0);
}

TEST_F(ArenaAndRankedDataTest, EachNewMonthCostsARank) {
  RankedPvPData ranked;
  EXPECT_TRUE(ranked.DeRankIfNextSeason());  // a new record: stamped, rank stays 0
  EXPECT_EQ(ranked.currentRank(), 0);
  FieldList::Load(nlohmann::json::parse(R"({"_currentRank":3,"_lastDerankTime":"2023-12-20T10:00:00.0000000"})"),
                  ranked, "RankedPvPData");
  // Calendar months count, not elapsed days: from 20 December to 3 February is about six weeks but
  // crosses two month ends, so rank 3 falls to 1.
  clock.SetLastSavedDateTime(DateTime(2024, 2, 3));
  EXPECT_TRUE(ranked.DeRankIfNextSeason());
  EXPECT_EQ(ranked.currentRank(), 1);
  // The call before stamped the current month, so asking again within it costs nothing.
  EXPECT_FALSE(ranked.DeRankIfNextSeason());
  EXPECT_EQ(ranked.currentRank(), 1);
}

TEST_F(ArenaAndRankedDataTest, ArenaWeeksServersAndBattleMemory) {
  ArenaData arena;
  // A record that has no server time yet counts as refreshed.
  EXPECT_TRUE(arena.IsArenaRefreshed());
  arena.SetLastServerDateTime();
  EXPECT_FALSE(arena.IsArenaRefreshed());
  // The stamp was made on Wednesday 10 January; the 15th is the Monday after, so a new week has
  // begun although only five days have passed.
  clock.SetLastSavedDateTime(DateTime(2024, 1, 15));
  EXPECT_TRUE(arena.IsArenaRefreshed());

  clock.SetLastSavedDateTime(DateTime(2024, 1, 10));
  arena.SetWeekPrefixes();
  // 10 January 2024 lies in the second week of the year, so the prefixes end in 2 and, for the
  // week before, 1.
  EXPECT_EQ(arena.currentWeekPrefix(), "00_2024_2");
  EXPECT_EQ(arena.lastWeekPrefix(), "00_2024_1");
  EXPECT_TRUE(arena.leanArenaSystemActive());

  arena.SetNewServerName("EU-1");
  arena.SetNewServerName("EU-2");
  EXPECT_EQ(arena.serverName(), "EU-2");
  EXPECT_EQ(arena.lastWeekServerName(), "EU-1");

  const ArenaUserData enemy("u2", "Rival", "Itzel", 5, 1200, 3, {LeanCardData("JaguarWarrior", 2, -1)});
  // With no first record the battle does not ask for new opponents; with both records given it
  // does, and SetPlayersToBattle below settles that request.
  arena.SetDataBeforeBattle(std::nullopt, enemy);
  EXPECT_FALSE(arena.requestPlayersToBattleRefresh());
  arena.SetDataBeforeBattle(enemy, enemy);
  EXPECT_TRUE(arena.requestPlayersToBattleRefresh());
  arena.SetPlayerScoreIncrease(25);
  arena.SetRequestUpdateArenaScores(true);
  const ArenaUserData offered[] = {enemy};
  arena.SetPlayersToBattle(offered);
  EXPECT_FALSE(arena.requestPlayersToBattleRefresh());
  EXPECT_EQ(arena.playersToBattle()[0].GetCardData()[0].objectName(), "JaguarWarrior");

  // After a save and a load the battle memory is empty.
  ArenaData back;
  FieldList::Load(FieldList::Write<nlohmann::ordered_json>(arena), back, "ArenaData");
  // The texts match although the score increase of 25 and the update request are gone from the
  // loaded record, because those fields are not written. The offered opponents are, down to their
  // card back.
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), FieldList::Write<nlohmann::ordered_json>(arena));
  EXPECT_EQ(back.playerScoreIncrease(), 0);
  EXPECT_FALSE(back.requestArenaScoreUpdates());
  EXPECT_FALSE(back.playerDataBeforeBattle().has_value());
  EXPECT_EQ(back.playersToBattle()[0].cardBacksideIndex(), 3);
}

TEST_F(ArenaAndRankedDataTest, TheDefenceDeckIsACopy) {
  ArenaData arena;
  std::vector<std::string> deck{"JaguarWarrior", "Firebolt"};
  arena.SetLastSavedCardSONames(deck, SOLibrary::GetHeroSO("Itzel"), 2);
  // Changed after the call on purpose: the stored deck must not follow the caller's vector.
  deck[0] = "SpikeTrap";
  EXPECT_EQ(arena.lastSavedCardSONames()[0], "JaguarWarrior");
  EXPECT_EQ(arena.lastSavedCardBacksideIndex(), 2);
}

}  // namespace
}  // namespace vestrel
