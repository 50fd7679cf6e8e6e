/*
 * Upgrades the four buildings through the real save and checks price, payment, refusal and side
 * effects. Items go into the inventory through the fixture's Give, BuildingUpgrade reads and
 * spends them there, and the tests compare the balances and the stored level afterwards. Levels
 * and items persist within a test, so the loops depend on climbing one level at a time from a
 * fresh save.
 */
#include <gtest/gtest.h>

#include "game/establishments/BuildingUpgrade.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

using Refusal = BuildingUpgrade::Refusal;

class BuildingUpgradeTest : public test::EstablishmentsTest {
protected:
  static void Afford(const BuildingUpgrade::Cost& cost) {
    Give("Gold", cost.gold);
    Give("Wood", cost.wood);
    Give("Stone", cost.stone);
  }
};

TEST_F(BuildingUpgradeTest, EachLevelCostsItsTableAndLevelTenIsTheTop) {
  const BuildingUpgrade::Cost expected[] = {{50, 10, 10},     {100, 20, 20},   {250, 50, 50},
                                            {500, 100, 100},  {875, 175, 175}, {1500, 300, 300},
                                            {2500, 500, 500}, {3750, 750, 750}, {5000, 1000, 1000}};
  // One save serves the four buildings, so the level check at the top of the inner loop also shows
  // that upgrading one building leaves the next at level 1.
  for (const Building building : {Building::Forest, Building::Mine, Building::CocoaGarden, Building::Marketplace}) {
    for (int level = 1; level <= 9; ++level) {
      SCOPED_TRACE(testing::Message() << "building " << static_cast<int>(building) << " level " << level);
      ASSERT_EQ(BuildingUpgrade::Level(building), level);
      const auto cost = BuildingUpgrade::CostFrom(level);
      EXPECT_EQ(cost, expected[level - 1]);
      Afford(cost);
      // Seven gold over the price makes the balance checks tell an exact payment from an emptied
      // purse.
      Give("Gold", 7);
      const int gold = Owned("Gold"), wood = Owned("Wood"), stone = Owned("Stone");
      ASSERT_EQ(BuildingUpgrade::Upgrade(building), Refusal::None);
      EXPECT_EQ(Owned("Gold"), gold - cost.gold);
      EXPECT_EQ(Owned("Wood"), wood - cost.wood);
      EXPECT_EQ(Owned("Stone"), stone - cost.stone);
    }
    EXPECT_EQ(BuildingUpgrade::Level(building), 10);
    EXPECT_EQ(BuildingUpgrade::CostFrom(10), BuildingUpgrade::Cost{});
    // Pays in the dearest price of the table, so the refusal can only come from the level.
    Afford(expected[8]);
    EXPECT_EQ(BuildingUpgrade::Upgrade(building), Refusal::AtMaxLevel);
    EXPECT_EQ(BuildingUpgrade::Level(building), 10);
  }
  EXPECT_EQ(SaveMaster::statisticsData().highestEstablishmentLevel(), 10);
}

TEST_F(BuildingUpgradeTest, AShortfallInAnyOfTheThreeChangesNothing) {
  const std::tuple<int, int, int, Refusal> cases[] = {
      {49, 10, 10, Refusal::NotEnoughGold}, {50, 9, 10, Refusal::NotEnoughWood},
      {50, 10, 9, Refusal::NotEnoughStone}, {50, 10, 10, Refusal::None}};
  // Level 1 asks for 50, 10 and 10; the first three rows are one short in a single item. Emptying
  // first matters because Give adds to what the previous row left.
  for (const auto& [gold, wood, stone, refusal] : cases) {
    for (const char* item : {"Gold", "Wood", "Stone"}) Empty(item);
    Give("Gold", gold);
    Give("Wood", wood);
    Give("Stone", stone);
    EXPECT_EQ(BuildingUpgrade::Check(Building::Mine), refusal);
    if (refusal != Refusal::None) {
      EXPECT_EQ(BuildingUpgrade::Upgrade(Building::Mine), refusal);
      EXPECT_EQ(Owned("Gold") + Owned("Wood") + Owned("Stone"), gold + wood + stone);
      EXPECT_EQ(BuildingUpgrade::Level(Building::Mine), 1);
    }
  }
}

TEST_F(BuildingUpgradeTest, AMarketplaceLevelThatBringsAFreeRefreshAddsItAtOnce) {
  MarketplaceData& marketplace = SaveMaster::marketplaceData();
  // Free refreshes per day by level: 0 1 1 1 2 2 2 3 3 3.
  const int gained[] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
  for (int level = 1; level <= 9; ++level) {
    // The clock stands still here, so a rise comes from the upgrade alone. From level 4 to 5 the
    // daily number goes from 1 to 2, hence gained[3] is 1.
    const int before = marketplace.freeRefreshesLeft();
    Afford(BuildingUpgrade::CostFrom(level));
    ASSERT_EQ(BuildingUpgrade::Upgrade(Building::Marketplace), Refusal::None);
    EXPECT_EQ(marketplace.freeRefreshesLeft() - before, gained[level - 1]) << "from level " << level;
  }
}

}  // namespace
}  // namespace vestrel
