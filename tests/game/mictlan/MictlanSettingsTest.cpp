/*
 * Checks the numbers that drive a maze run: level tables, growth by floor, fragment kinds, chests
 * and random finds. Plain lookups are compared exactly, while random results are drawn thousands
 * of times and judged by their range or by how often they occur. The random source has a fixed
 * seed, so those counts repeat from run to run.
 */
#include <map>

#include <gtest/gtest.h>

#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/utilities/RandomSource.h"
#include "tests/game/support/DefsFixture.h"

namespace vestrel {
namespace {

class MictlanSettingsTest : public test::DefsLibraryTest {
protected:
  void SetUp() override {
    settings = SOLibrary::mictlanSettings();
    // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference the
    // pointer unchecked.
    ASSERT_NE(settings, nullptr);
  }
  const MictlanSettingsSO* settings = nullptr;
  RandomSource random{17};
};

TEST_F(MictlanSettingsTest, LevelTablesAndStartingFloors) {
  using M = MictlanSettingsSO;
  EXPECT_FLOAT_EQ(M::GetChestSpawnChance(1), 1.0f);
  EXPECT_FLOAT_EQ(M::GetFragmentSpawnChance(1), 1.0f);
  EXPECT_FLOAT_EQ(M::GetTrapSpawnChance(1), 1.0f);
  EXPECT_EQ(M::GetMaxFragments(1), 2);
  EXPECT_FLOAT_EQ(M::GetChestSpawnChance(10), 1.5f);
  EXPECT_FLOAT_EQ(M::GetFragmentSpawnChance(10), 1.5f);
  EXPECT_FLOAT_EQ(M::GetTrapSpawnChance(10), 0.5f);
  EXPECT_EQ(M::GetMaxFragments(10), 5);
  EXPECT_FLOAT_EQ(M::GetChestSpawnChance(9), 1.4f);
  // A damaged level reads the nearest table entry.
  EXPECT_FLOAT_EQ(M::GetTrapSpawnChance(0), 1.0f);
  // Level 42 lands on the entry for level 10, and level 0 above on the one for level 1.
  EXPECT_EQ(M::GetMaxFragments(42), 5);
  EXPECT_EQ(M::GetStartingFloor(0), 1);
  EXPECT_EQ(M::GetStartingFloor(2), 10);
  EXPECT_EQ(M::GetStartingFloor(7), 15);
  EXPECT_EQ(M::GetStartingFloor(-3), 1);
}

TEST_F(MictlanSettingsTest, FloorGrowthTrapDamageAndDifficulty) {
  EXPECT_FLOAT_EQ(settings->GetRewardMultiplier(1), 1.0f);
  EXPECT_FLOAT_EQ(settings->GetRewardMultiplier(6), 1.5f);
  // Growth of 0.1 per floor gives 1.5 on floor 6 but would give 3.4 here, so the expected 3.0
  // shows the cap.
  EXPECT_FLOAT_EQ(settings->GetRewardMultiplier(25), 3.0f);
  EXPECT_FLOAT_EQ(settings->GetDifficulty(1), 0.0f);
  EXPECT_FLOAT_EQ(settings->GetDifficulty(11), 50.0f);
  // The values fit 2 + (floor - 1) / 3, rounded to the nearest whole number and capped at 20:
  // floor 30 gives 11.67, so 12, and floor 53 gives 19.33, so 19.
  for (const auto& [floor, damage] : {std::pair{1, 2}, {2, 2}, {3, 3}, {5, 3}, {30, 12}, {53, 19}, {54, 20}, {200, 20}}) {
    EXPECT_EQ(settings->GetTrapDamage(floor), damage) << "floor " << floor;
  }
}

TEST_F(MictlanSettingsTest, FragmentKindsByFloorAndTreasureRooms) {
  EXPECT_EQ(settings->GetBossOrTreasureFragment(7)->objectName(), "CommonFragment");
  EXPECT_EQ(settings->GetBossOrTreasureFragment(8)->objectName(), "RareFragment");
  EXPECT_EQ(settings->GetBossOrTreasureFragment(16)->objectName(), "LegendaryFragment");
  const ItemData treasure = settings->GetTreasureRoomFragment(11);  // 2 × 2.0
  EXPECT_EQ(treasure.objectName(), "RareFragment");
  EXPECT_EQ(treasure.amount(), 4);
  EXPECT_TRUE(settings->IsFragment(treasure));
  EXPECT_FALSE(settings->IsFragment(ItemData("Gold", 4)));
}

TEST_F(MictlanSettingsTest, ChestsOnTheFirstFloorStayInTheirRanges) {
  std::map<int, int> gold;
  std::map<int, int> jade;
  for (int i = 0; i < 2000; ++i) {
    const auto chest = settings->GetChestData(1, random);
    ++gold[chest.goldAmount];
    ++jade[chest.jadeAmount];
  }
  // The map is sorted, so its first and last keys are the smallest and largest draws; both ends of
  // the range must turn up.
  EXPECT_EQ(gold.begin()->first, 15);
  EXPECT_EQ(gold.rbegin()->first, 25);
  ASSERT_TRUE(jade.count(0));
  // The key after 0 is the smallest real jade amount, so a chest holds either none or 3 to 5.
  EXPECT_EQ(std::next(jade.begin())->first, 3);
  EXPECT_EQ(jade.rbegin()->first, 5);
  // About one chest in five holds jade.
  EXPECT_NEAR(2000 - jade[0], 400, 80);
  // Floor 6 scales both ends: 22.5 -> 22, 37.5 -> 38.
  std::map<int, int> scaled;
  for (int i = 0; i < 3000; ++i) ++scaled[settings->GetChestData(6, random).goldAmount];
  // Both ends are ties, and each goes to its even neighbour; rounding halves up would give 23
  // here.
  EXPECT_EQ(scaled.begin()->first, 22);
  EXPECT_EQ(scaled.rbegin()->first, 38);
}

TEST_F(MictlanSettingsTest, RandomFindsBossRewardsAndOpponents) {
  int fragments = 0;
  int support = 0;
  int nothing = 0;
  for (int i = 0; i < 20000; ++i) {
    const ItemData item = settings->GetRandomItem(1, 10, random);
    // An empty name means that nothing was found.
    if (item.objectName().empty()) {
      ++nothing;
    } else if (settings->IsFragment(item)) {
      ++fragments;
      EXPECT_GE(item.amount(), 1);
      EXPECT_LE(item.amount(), 5);
    } else {
      ++support;
      EXPECT_EQ(item.amount(), 1);
    }
  }
  // Level 10: 1.5 % fragments, then 1 % support items.
  EXPECT_NEAR(fragments, 300, 70);
  EXPECT_NEAR(support, 200, 60);
  EXPECT_GT(nothing, 19000);

  const auto boss = settings->GetBossRewards(8, random);
  // The size is asserted first because the entries are then read by index.
  ASSERT_EQ(boss.size(), 2u);
  EXPECT_EQ(boss[0].objectName(), "Gold");
  EXPECT_EQ(boss[1].objectName(), "RareFragment");
  const auto superBoss = settings->GetSuperBossRewards(20, random);
  ASSERT_EQ(superBoss.size(), 3u);
  EXPECT_EQ(superBoss[2].objectName(), "Feathers");
  EXPECT_NE(settings->GetRandomBossEnemyConfig(random), nullptr);
  EXPECT_NE(settings->GetRandomSuperBossEnemyConfig(random), nullptr);
}

}  // namespace
}  // namespace vestrel
