/*
 * Lets the cocoa garden grow on a clock the test moves by hand and checks what Refresh shows and
 * what Collect hands out. Growth counts from the collection time stored in the establishment data:
 * whole hours become loot up to a maximum for the level, and a collection moves that stamp. A
 * level 1 garden gives 8 beans an hour for at most 6 hours.
 */
#include <gtest/gtest.h>

#include "game/establishments/CocoaGardenGrowth.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

// The garden's clock starts at the test's start, as the first tick of a new save starts it.
class CocoaGardenGrowthTest : public test::EstablishmentsTest {
protected:
  // The base must come first, since it loads the save and sets the clock that the stamp refers to.
  // Clearing the log last leaves just the notifications a test causes itself, which the exact list
  // comparisons need.
  void SetUp() override {
    EstablishmentsTest::SetUp();
    SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(0, {});
    notifications.calls.clear();
  }
  // Constructed before SetUp runs, so its constructor cannot count on the loaded save or the set
  // clock.
  CocoaGardenGrowth garden;
};

TEST_F(CocoaGardenGrowthTest, NothingIsCollectableASecondBeforeTheFirstHour) {
  At(0, 59, 59);
  WorkProgress progress = garden.Refresh();
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "0:59:59");
  EXPECT_FALSE(progress.collectable);
  EXPECT_TRUE(garden.lootFound().empty());
  EXPECT_TRUE(garden.Collect().empty());
  EXPECT_FALSE(SaveMaster::establishmentData().IsCocoaGardenCollectable());

  At(1);
  progress = garden.Refresh();
  EXPECT_TRUE(progress.collectable);
  EXPECT_EQ(AmountIn(garden.lootFound(), "CocoaBeans"), 8);
  // One drawn hour brings at most one extra drink next to its beans, whichever of the three it is.
  EXPECT_LE(AmountIn(garden.lootFound(), "Cacahuatl") + AmountIn(garden.lootFound(), "Atole") +
                AmountIn(garden.lootFound(), "Pulque"),
            1);
}

TEST_F(CocoaGardenGrowthTest, GrowthStopsAtTheLevelsMaximumAndACollectionRestartsAtNow) {
  At(10);
  const WorkProgress progress = garden.Refresh();
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "6:0:0");
  EXPECT_FLOAT_EQ(progress.fill, 1.0f);
  EXPECT_EQ(garden.GetMinutesAndSecondsRemaining(), TimeSpan());
  const auto loot = garden.Collect();
  EXPECT_EQ(AmountIn(loot, "CocoaBeans"), 48);
  // The four hours beyond the cap are lost: the stamp is now, not the start plus 6 hours. The next
  // full garden is therefore 6 × 3600 = 21600 s away.
  EXPECT_EQ(SaveMaster::establishmentData().lastCocoaGardenCollectionTime(), TimeSystem::currentDateTime());
  EXPECT_EQ(notifications.calls, std::vector<std::string>{"schedule 3 after 21600 s"});
  EXPECT_EQ(SaveMaster::statisticsData().timesCocoaGardenRewardsCollected(), 1);
}

TEST_F(CocoaGardenGrowthTest, ThePartOfTheCurrentHourIsCarriedOver) {
  At(2, 30, 15);
  const auto loot = garden.Collect();
  EXPECT_EQ(AmountIn(loot, "CocoaBeans"), 16);
  // Two whole hours are paid out, so the stamp moves by exactly two hours and the remaining 30:15
  // keeps counting.
  EXPECT_EQ(SaveMaster::establishmentData().lastCocoaGardenCollectionTime(), Start() + TimeSpan::FromParts(0, 2, 0, 0));
  EXPECT_EQ(WorkProgress::Caption(garden.Refresh().shown), "0:30:15");
  EXPECT_TRUE(garden.lootFound().empty());
  // 6 h less the 30 min 15 s carried.
  EXPECT_EQ(notifications.calls, std::vector<std::string>{"schedule 3 after 19785 s"});

  // A collection just after the next whole hour has it, and nothing more.
  At(3, 0, 1);
  EXPECT_EQ(AmountIn(garden.Collect(), "CocoaBeans"), 8);
}

TEST_F(CocoaGardenGrowthTest, AnUpgradeRaisesTheNextHoursAndTheCap) {
  At(3);
  // This Refresh draws the first three hours at the old rate of 8. After the upgrade the cap is 8
  // hours, which leaves five at 10, so 24 + 50 = 74 beans.
  garden.Refresh();
  SaveMaster::establishmentData().UpgradeCocoaGarden();
  At(12);
  const WorkProgress progress = garden.Refresh();
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "8:0:0");
  EXPECT_EQ(AmountIn(garden.lootFound(), "CocoaBeans"), 3 * 8 + 5 * 10);
}

TEST_F(CocoaGardenGrowthTest, AClockThatWentBackNeitherTakesNorGives) {
  At(2);
  garden.Refresh();
  At(-48);
  WorkProgress progress = garden.Refresh();
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "2:0:0");
  EXPECT_EQ(AmountIn(garden.lootFound(), "CocoaBeans"), 16);
  // One hour after the set-back time counts as one more hour: the two already drawn stay and the
  // third makes 3 × 8 = 24.
  At(-47);
  progress = garden.Refresh();
  EXPECT_EQ(progress.hoursDrawn, 3);
  EXPECT_EQ(AmountIn(garden.lootFound(), "CocoaBeans"), 24);

  // A save stamped far ahead of the clock grows from now, not from the stamp.
  SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(0, {});
  SetNow(DateTime(2020, 1, 1));
  progress = garden.Refresh();
  EXPECT_FALSE(progress.collectable);
  EXPECT_EQ(WorkProgress::Caption(progress.shown), "0:0:0");
  SetNow(DateTime(2020, 1, 1, 1, 0, 0));
  EXPECT_TRUE(garden.Refresh().collectable);
  // A jump of thousands of years is still cut to the 6 hour cap, 6 × 8 = 48.
  SetNow(DateTime(9999, 1, 1));
  EXPECT_EQ(AmountIn(garden.Collect(), "CocoaBeans"), 48);
}

}  // namespace
}  // namespace vestrel
