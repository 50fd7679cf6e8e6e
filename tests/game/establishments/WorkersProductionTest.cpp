/*
 * Drives `WorkersProduction` for the forest and the mine through a hire, a moving clock and a
 * collect, and compares the loot with the level tables. The fixture sets the time and records
 * notification calls, while building levels are raised in the shared save data. A hire needs an
 * option chosen first; `Refresh` then draws loot for the whole hours passed, and `Collect` hands
 * it over once the hired hours are done. Fixed amounts are compared exactly, random finds by
 * bounds.
 */
#include <gtest/gtest.h>

#include "game/establishments/EstablishmentTables.h"
#include "game/establishments/WorkersProduction.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

using T = EstablishmentTables;

class WorkersProductionTest : public test::EstablishmentsTest {
protected:
  static void SetLevel(WorkersSite site, int level) {
    // Runs level - 1 upgrades, so it expects a building still at level 1: level 7 takes six, level
    // 1 none. A building upgraded before the call would end up too high.
    for (int l = 1; l < level; ++l) {
      if (site == WorkersSite::Forest) {
        SaveMaster::establishmentData().UpgradeForest();
      } else {
        SaveMaster::establishmentData().UpgradeMine();
      }
    }
  }
  // Hires for the option that has `hours` (which must be open at the level).
  static void Hire(WorkersProduction& work, int hours) {
    // The tests think in hours and the class in option indices, so the index is looked up here. A
    // failed assertion leaves only this helper; the calling test runs on.
    for (int i = 0; i < static_cast<int>(T::TIMEFRAMES_HOURS.size()); ++i) {
      if (T::TIMEFRAMES_HOURS[static_cast<std::size_t>(i)] == hours) {
        ASSERT_TRUE(work.SelectTimeFrame(i));
      }
    }
    ASSERT_TRUE(work.StartHiring());
  }
};

TEST_F(WorkersProductionTest, TimeFramesOpenWithTheLevelAndEachBuildingKeepsItsOwnChoice) {
  WorkersProduction forest(WorkersSite::Forest);
  WorkersProduction mine(WorkersSite::Mine);
  EXPECT_EQ(forest.selectedTimeFrame(), -1);
  EXPECT_EQ(forest.HirePrice(), 0);
  EXPECT_FALSE(forest.StartHiring()) << "no option chosen yet";
  EXPECT_FALSE(forest.IsTimeFrameLocked(0));
  EXPECT_FALSE(forest.IsTimeFrameLocked(1));
  EXPECT_TRUE(forest.IsTimeFrameLocked(2));
  EXPECT_TRUE(forest.IsTimeFrameLocked(3));
  EXPECT_EQ(WorkersProduction::LevelOpeningTimeFrame(2), 3);
  EXPECT_EQ(WorkersProduction::LevelOpeningTimeFrame(3), 7);
  // A refused index must not replace the choice, which is why -1 is checked again after both
  // calls.
  EXPECT_FALSE(forest.SelectTimeFrame(2));
  EXPECT_FALSE(forest.SelectTimeFrame(4));
  EXPECT_EQ(forest.selectedTimeFrame(), -1);

  EXPECT_TRUE(forest.SelectTimeFrame(1));
  EXPECT_EQ(forest.HirePrice(), 40);
  EXPECT_EQ(mine.selectedTimeFrame(), -1);
  SetLevel(WorkersSite::Mine, 7);
  EXPECT_TRUE(mine.SelectTimeFrame(3));
  EXPECT_EQ(mine.HirePrice(), 160);
  EXPECT_EQ(forest.selectedTimeFrame(), 1);
}

TEST_F(WorkersProductionTest, FourHoursAtLevelOneDrawHourByHourAndCollectOnceDone) {
  WorkersProduction forest(WorkersSite::Forest);
  Hire(forest, 4);
  // 4 hours x 3600 = 14400 seconds.
  EXPECT_EQ(notifications.calls, std::vector<std::string>{"schedule 2 after 14400 s"});
  EXPECT_EQ(SaveMaster::statisticsData().timesForestWorkersHired(), 1);
  EXPECT_FALSE(forest.StartHiring()) << "workers already at work";

  At(2, 30);
  WorkProgress progress = forest.Refresh();
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "1:30:0");
  // 2.5 of 4 hours is 0.625, with 1:30:0 left. Loot counts whole hours only, so two are drawn: 2 x
  // 3 wood, 2 x 1 feathers and at most one torch an hour.
  EXPECT_FLOAT_EQ(progress.fill, 0.625f);
  EXPECT_FALSE(progress.collectable);
  EXPECT_EQ(forest.hoursLootCalculated(), 2);
  EXPECT_EQ(AmountIn(forest.lootFound(), "Wood"), 6);
  EXPECT_EQ(AmountIn(forest.lootFound(), "Feathers"), 2);
  EXPECT_LE(AmountIn(forest.lootFound(), "Torch"), 2);

  // A refresh again within the same hour draws nothing more.
  const auto drawn = forest.lootFound();
  forest.Refresh();
  EXPECT_EQ(forest.lootFound(), drawn);

  At(3, 59, 59);
  EXPECT_FALSE(forest.Refresh().collectable);
  EXPECT_EQ(forest.hoursLootCalculated(), 3);
  // A `Collect` that comes too early must also leave the hire running, hence the check that 4
  // hours are still hired.
  EXPECT_TRUE(forest.Collect().empty()) << "a second before the end nothing is collected";
  EXPECT_EQ(forest.hoursHired(), 4);

  At(4);
  progress = forest.Refresh();
  EXPECT_TRUE(progress.collectable);
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "0:0:0");
  // 26 hours after the end the loot is still that of the four hired hours: 4 x 3 wood and 4 x 1
  // feathers.
  At(30);
  const auto loot = forest.Collect();
  EXPECT_EQ(AmountIn(loot, "Wood"), 12) << "waiting past the time frame adds nothing";
  EXPECT_EQ(AmountIn(loot, "Feathers"), 4);
  EXPECT_EQ(forest.hoursHired(), 0);
  EXPECT_TRUE(forest.lootFound().empty());
  EXPECT_EQ(forest.selectedTimeFrame(), 1) << "the choice stays for the next hire";
  EXPECT_EQ(notifications.calls.back(), "remove 2");
  EXPECT_EQ(SaveMaster::statisticsData().timesForestRewardsCollected(), 1);
}

// Every level's amounts, for the shortest and the longest open time frame of the level.
TEST_F(WorkersProductionTest, LootOverTheLevelTablesAndTimeFrames) {
  for (const WorkersSite site : {WorkersSite::Forest, WorkersSite::Mine}) {
    for (int level = 1; level <= 10; ++level) {
      // The unlocked table holds a count, so one less is the last open index: two open options are
      // indices 0 and 1.
      for (const int option : {0, T::At(T::TIMEFRAMES_UNLOCKED, level) - 1}) {
        // Each combination starts from fresh data, because `SetLevel` counts up from level 1 and
        // the levels of the previous round would add to it.
        SaveMaster::establishmentData() = EstablishmentData();
        SetLevel(site, level);
        SetNow(Start());
        WorkersProduction work(site);
        const int hours = T::TIMEFRAMES_HOURS[static_cast<std::size_t>(option)];
        Hire(work, hours);
        At(hours);
        // No `Refresh` comes before this, so `Collect` has to draw the outstanding hours by
        // itself.
        const auto loot = work.Collect();
        SCOPED_TRACE(testing::Message() << (site == WorkersSite::Forest ? "forest" : "mine") << " level " << level
                                        << ", " << hours << " h");
        if (site == WorkersSite::Forest) {
          EXPECT_EQ(AmountIn(loot, "Wood"), hours * T::At(T::WOOD_PER_HOUR, level));
          EXPECT_EQ(AmountIn(loot, "Feathers"), hours * T::At(T::FEATHER_PER_HOUR, level));
          EXPECT_LE(AmountIn(loot, "Torch"), hours);
        } else {
          EXPECT_EQ(AmountIn(loot, "Stone"), hours * T::At(T::STONE_PER_HOUR, level));
          EXPECT_EQ(AmountIn(loot, "Gold"), hours * T::At(T::GOLD_PER_HOUR, level));
          const int fragments = AmountIn(loot, "CommonFragment") + AmountIn(loot, "RareFragment") +
                                AmountIn(loot, "LegendaryFragment");
          // The three kinds share one draw an hour, so it is their sum that is bounded, not each
          // kind alone.
          EXPECT_LE(fragments, hours);
          if (level == 10) {
            EXPECT_EQ(fragments, hours) << "a chance of 100 always succeeds";
          }
        }
      }
    }
  }
}

TEST_F(WorkersProductionTest, TorchesComeAtAboutTheLevelsChance) {
  SetLevel(WorkersSite::Forest, 10);
  WorkersProduction forest(WorkersSite::Forest);
  // Draws 4000 hours at once, enough for the share of torches to settle. Wood is fixed at 20 an
  // hour, so 80000.
  const auto loot = forest.GetLoot(4000, {});
  EXPECT_EQ(AmountIn(loot, "Wood"), 80000);
  // An even chance gives 2000 torches with a standard deviation of about 32, so a margin of 150 is
  // nearly five deviations and a random failure is very rare.
  EXPECT_NEAR(AmountIn(loot, "Torch"), 2000, 150);
}

TEST_F(WorkersProductionTest, HoursDrawnKeepTheirLevelAfterAnUpgrade) {
  WorkersProduction mine(WorkersSite::Mine);
  Hire(mine, 4);
  At(2);
  mine.Refresh();
  SaveMaster::establishmentData().UpgradeMine();
  At(4);
  const auto loot = mine.Collect();
  // Two hours were drawn at level 1 (3 stone, 5 gold) and two after the upgrade (4 stone, 7 gold),
  // giving 14 stone and 24 gold.
  EXPECT_EQ(AmountIn(loot, "Stone"), 2 * 3 + 2 * 4);
  EXPECT_EQ(AmountIn(loot, "Gold"), 2 * 5 + 2 * 7);
}

TEST_F(WorkersProductionTest, AClockThatWentBackGivesNothingForTheMissingTime) {
  WorkersProduction forest(WorkersSite::Forest);
  Hire(forest, 4);
  At(2);
  forest.Refresh();
  ASSERT_EQ(forest.hoursLootCalculated(), 2);

  // Set back to before the hiring began.
  At(-5);
  WorkProgress progress = forest.Refresh();
  EXPECT_EQ(forest.hoursLootCalculated(), 2);
  EXPECT_EQ(AmountIn(forest.lootFound(), "Wood"), 6);
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "2:0:0") << "the two drawn hours still count";
  EXPECT_FLOAT_EQ(progress.fill, 0.5f);

  // Two more hours from the new now finish the work, and no hour is drawn twice.
  At(-3);
  progress = forest.Refresh();
  EXPECT_TRUE(progress.collectable);
  EXPECT_EQ(AmountIn(forest.Collect(), "Wood"), 12);
}

TEST_F(WorkersProductionTest, FarFutureTimesCountTheHoursHiredOnly) {
  WorkersProduction mine(WorkersSite::Mine);
  Hire(mine, 1);
  // Thousands of years have passed for a one-hour hire; the hours drawn stop at 1 and the bar at
  // 1.0.
  SetNow(DateTime(9999, 12, 31, 23, 59, 59));
  const WorkProgress progress = mine.Refresh();
  EXPECT_TRUE(progress.collectable);
  EXPECT_FLOAT_EQ(progress.fill, 1.0f);
  EXPECT_EQ(mine.hoursLootCalculated(), 1);
  EXPECT_EQ(AmountIn(mine.Collect(), "Stone"), 3);
}

}  // namespace
}  // namespace vestrel
