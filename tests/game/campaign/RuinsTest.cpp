/*
 * Checks the ruins' reward and limit formulas, the boss, the once-a-day lock, the choice of
 * challenge level, the building upgrade and the report for a faulty settings file. RuinsManager
 * works on the static save in SaveMaster, the settings in SOLibrary and the time in TimeSystem, so
 * a test prepares those, calls the manager and reads the save back. The clock stands still until
 * SetNow moves it, which makes the day limits exact. The content test has no fixture and loads and
 * resets the library itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/campaign/RuinsManager.h"
#include "game/content/ContentReport.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"
#include "game/support/ProfileFixture.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// The fixture's ruins: 100 gold from challenge level 1, 3 jade from level 3. The game clock is moved
// by hand.
class RuinsTest : public test::ProfileTest {
protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // The game time now comes from the fixture's own store, so SetNow can move it without waiting.
    // It is installed after the base SetUp and before the first time is set.
    TimeSystem::SetTrustedTimeStore(&clock);
    SetNow(DateTime(2026, 12, 29, 10, 0, 0));
  }
  void SetNow(const DateTime& now) { clock.SetLastSavedDateTime(now); }
  static const RuinsSettingsSO& Settings() { return *SOLibrary::ruinsSettings(); }
  static int Pending(const char* item) {
    int amount = 0;
    for (const ItemData& stack : SaveMaster::inventory().battleRewards()) {
      if (stack.objectName() == item) amount += stack.amount();
    }
    return amount;
  }
  // The item is looked up by name and dereferenced at once, so the name must exist in the
  // fixture's library.
  static void Give(const char* item, int amount) {
    SaveMaster::inventory().AddItem(ItemData(*SOLibrary::GetItemSO(item), amount));
  }
  static int Owned(const char* item) { return SaveMaster::inventory().GetItemAmount(*SOLibrary::GetItemSO(item)); }

  MemoryTrustedTimeStore clock;
};

TEST_F(RuinsTest, RewardsGrowWithTheChallengeAndTheBuilding) {
  ASSERT_NE(SOLibrary::ruinsSettings(), nullptr);
  struct Case {
    int challenge;
    int building;
    float modifier;
    std::vector<int> amounts;  // gold, then jade from challenge level 3 on
  };
  // The modifier is the challenge factor times the building factor, and each base amount is
  // multiplied by it and rounded. For {10, 9} that is 2.5 × 1.85 = 4.625, so 3 jade become 13.875
  // and round to 14. Rows below challenge level 3 list gold alone, because the jade reward is left
  // out there instead of being given as zero.
  const Case cases[] = {
      {1, 1, 1.0f, {100}},
      {2, 1, 1.15f, {115}},
      {3, 2, 1.43f, {143, 4}},   // 100 × 1.3 × 1.1; 3 × 1.43 = 4.29
      {4, 1, 1.45f, {145, 4}},   // 3 × 1.45 = 4.35
      {5, 3, 1.92f, {192, 6}},   // 1.6 × 1.2; 3 × 1.92 = 5.76
      {10, 10, 5.0f, {500, 15}},
      {10, 9, 4.625f, {462, 14}},  // 462.5 halves to even
      {12, 1, 2.5f, {250, 8}},     // challenge levels above 10 count as 10; 7.5 halves to 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "challenge " << c.challenge << " building " << c.building);
    EXPECT_NEAR(RuinsSettingsSO::GetTotalModifier(c.challenge, c.building), c.modifier, 1e-5f);
    const std::vector<ItemData> rewards = Settings().GetRewards(c.challenge, c.building);
    ASSERT_EQ(rewards.size(), c.amounts.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) EXPECT_EQ(rewards[i].amount(), c.amounts[i]) << i;
  }
}

TEST_F(RuinsTest, TheBuildingLevelSetsTheBattlesLimits) {
  struct Case {
    int building;
    int turns, energy, mana;
    // A percentage on top of the base: 30 at building level 4 stands for the factor 1.3, and 100
    // at level 10 doubles the rewards.
    float bonus;
  };
  // The last two cases lie outside the building's range: 0 gives the values of level 1, and 11
  // those of level 10.
  for (const Case c : {Case{1, 5, 1, 1, 0.0f}, Case{4, 6, 2, 3, 30.0f}, Case{9, 7, 5, 5, 85.0f}, Case{10, 8, 5, 5, 100.0f},
                       Case{0, 5, 1, 1, 0.0f}, Case{11, 8, 5, 5, 100.0f}}) {
    SCOPED_TRACE(c.building);
    EXPECT_EQ(RuinsSettingsSO::GetMaxTurns(c.building), c.turns);
    EXPECT_EQ(RuinsSettingsSO::GetStartingEnergy(c.building), c.energy);
    EXPECT_EQ(RuinsSettingsSO::GetStartingMana(c.building), c.mana);
    EXPECT_FLOAT_EQ(RuinsSettingsSO::GetBonusRewardsModifier(c.building), c.bonus);
  }
}

TEST_F(RuinsTest, TheBossIsTheOnlyCardAtTheChallengeLevel) {
  const EnemyData enemy = RuinsManager::GetEnemyData(Settings(), 7);
  // The boss fights without a hero, so the name is empty and the hero level stays at 1; the
  // challenge level goes into the card alone.
  EXPECT_TRUE(enemy.heroName().empty());
  EXPECT_EQ(enemy.heroLevel(), 1);
  ASSERT_EQ(enemy.cards().size(), 1u);
  EXPECT_EQ(enemy.cards()[0].objectName(), Settings().ulmecatlMelee()->objectName());
  EXPECT_EQ(enemy.cards()[0].level(), 7);
}

TEST_F(RuinsTest, AWinClosesTheRuinsUntilTheNextGameDay) {
  EstablishmentData& establishments = SaveMaster::establishmentData();
  EXPECT_TRUE(RuinsManager::IsReady());
  EXPECT_EQ(RuinsManager::TimeUntilOpen(), TimeSpan());

  // A lost battle stamps nothing; the day stays open.
  RuinsManager ruins(nullptr);
  ruins.NextChallengeLevel();
  ruins.NextChallengeLevel();
  // The challenge is refused before a battle begins, so the day must still be open afterwards.
  EXPECT_FALSE(ruins.ChallengeUlmecatl(1)) << "no level manager";
  EXPECT_TRUE(RuinsManager::IsReady());

  // One minute before midnight, so that the waiting time below shows that the lock runs to the end
  // of the game day and not for 24 hours from the win.
  SetNow(DateTime(2026, 12, 29, 23, 59, 0));
  // VictoryAction only builds the action; the second pair of parentheses runs it, with the clock
  // as it stands now.
  RuinsManager::VictoryAction(3)();
  EXPECT_FALSE(RuinsManager::IsReady());
  EXPECT_EQ(RuinsManager::TimeUntilOpen(), TimeSpan::FromParts(0, 0, 1, 0));
  // 100 gold × 1.3 for challenge level 3, with the building still at level 1 and adding nothing.
  EXPECT_EQ(Pending("Gold"), 130);
  EXPECT_EQ(Pending("Jade"), 4);  // 3 × 1.3 = 3.9
  EXPECT_EQ(SaveMaster::statisticsData().highestRuinsLevelCleared(), 3);
  // A lower win later keeps the statistic's highest.
  SetNow(DateTime(2026, 12, 30, 0, 0, 0));
  EXPECT_TRUE(RuinsManager::IsReady()) << "midnight of the game clock opens it";
  RuinsManager::VictoryAction(1)();
  EXPECT_EQ(SaveMaster::statisticsData().highestRuinsLevelCleared(), 3);
  // The new day allows one win as well: the second victory locks the ruins again, although its
  // level was lower.
  EXPECT_FALSE(RuinsManager::IsReady());
  EXPECT_EQ(establishments.lastRuinsCompletionTime(), DateTime(2026, 12, 30, 0, 0, 0));
}

TEST_F(RuinsTest, TheChallengeLevelStaysWithinOneToTenAndStartsAtTheLastOne) {
  RuinsManager fresh(nullptr);
  EXPECT_EQ(fresh.challengeLevel(), 1);
  fresh.PreviousChallengeLevel();
  EXPECT_EQ(fresh.challengeLevel(), 1);
  // Twelve steps from 1 would lead to 13; the level stops at 10 and does not wrap round to 1.
  for (int i = 0; i < 12; ++i) fresh.NextChallengeLevel();
  EXPECT_EQ(fresh.challengeLevel(), 10);
  SaveMaster::establishmentData().SetLastRuinsChallengeLevel(6);
  // The saved level is read when a manager is built, so a new one is made for each saved value.
  EXPECT_EQ(RuinsManager(nullptr).challengeLevel(), 6);
  SaveMaster::establishmentData().SetLastRuinsChallengeLevel(40);  // a damaged save
  EXPECT_EQ(RuinsManager(nullptr).challengeLevel(), 10);
}

TEST_F(RuinsTest, AnUpgradePaysGoldWoodAndStoneOnceAndStopsAtTen) {
  EstablishmentData& establishments = SaveMaster::establishmentData();
  ASSERT_EQ(establishments.ruinsLevel(), 1);
  // The argument is the level the building has now, so this is the price of going from 1 to 2.
  const RuinsManager::UpgradeCost cost = RuinsManager::CostFrom(1);
  ASSERT_GT(cost.gold, 0);
  // Whatever the save starts with is removed first. Only then do the exact amounts given below
  // leave the player one stone short, and later with nothing.
  for (const char* item : {"Gold", "Wood", "Stone"}) {
    if (Owned(item) > 0) SaveMaster::inventory().RemoveItem(ItemData(*SOLibrary::GetItemSO(item), Owned(item)));
  }
  Give("Gold", cost.gold);
  Give("Wood", cost.wood);
  // With gold and wood complete and a single stone missing, the check shows that all three are
  // tested before the first is taken.
  Give("Stone", cost.stone - 1);
  EXPECT_FALSE(RuinsManager::CanUpgrade());
  EXPECT_FALSE(RuinsManager::Upgrade());
  EXPECT_EQ(Owned("Gold"), cost.gold) << "a refused upgrade takes nothing";
  Give("Stone", 1);
  ASSERT_TRUE(RuinsManager::Upgrade());
  EXPECT_EQ(establishments.ruinsLevel(), 2);
  EXPECT_EQ(Owned("Gold"), 0);
  EXPECT_EQ(Owned("Wood"), 0);
  EXPECT_EQ(Owned("Stone"), 0);
  // The rewards read the new level at once.
  EXPECT_EQ(RuinsManager::GetRewards(1).front().amount(), 110);

  Give("Gold", 1000000);
  Give("Wood", 1000000);
  Give("Stone", 1000000);
  // Upgrade gives false both when the player cannot pay and at the highest level. The large
  // amounts above are there so that the level ends this loop, not an empty purse.
  while (RuinsManager::Upgrade()) {
  }
  EXPECT_EQ(establishments.ruinsLevel(), RuinsSettingsSO::MAX_LEVEL);
  EXPECT_FALSE(RuinsManager::CanUpgrade());
  // At the highest level the cost is zero in all three items. That does not mean a free upgrade,
  // since CanUpgrade is false there, so callers must not judge by the cost alone.
  const RuinsManager::UpgradeCost none = RuinsManager::CostFrom(10);
  EXPECT_EQ(none.gold + none.wood + none.stone, 0);
}

// A ruins file without a reward for the first challenge level is a content error.
TEST(RuinsContent, NoRewardForTheFirstLevelIsReported) {
  // The settings are changed in a scratch copy of the content, so the files other tests load stay
  // as they are.
  test::ScratchContent scratch("ruins_short");
  nlohmann::json ruins = nlohmann::json::parse(std::ifstream(scratch / "Settings/RuinsSettings.json"));
  // The only reward left needs challenge level 4, so levels 1 to 3 have none.
  ruins["ruinsRewards"] = nlohmann::json::array({{{"_challengeLevelRequired", 4}, {"_baseAmount", 5}, {"_itemSO", "Jade"}}});
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the library reads it.
  std::ofstream(scratch / "Settings/RuinsSettings.json") << ruins.dump();
  ContentReport report;
  SOLibrary::Reset();
  SOLibrary::Initialize(engine::Resources(scratch.root()), &report);
  int missing = 0;
  for (const auto& issue : report.errors()) {
    // Only missing content that names the ruins settings is counted; an issue about another file
    // would not change the result.
    if (issue.kind == ContentErrorKind::MissingContent && issue.ToString().find("RuinsSettings") != std::string::npos) ++missing;
  }
  EXPECT_EQ(missing, 1);
  // The error is reported but the settings are still loaded, and asking for level 1 gives an empty
  // list.
  ASSERT_NE(SOLibrary::ruinsSettings(), nullptr);
  EXPECT_TRUE(SOLibrary::ruinsSettings()->GetRewards(1, 1).empty());
  // The library is static and would keep the altered settings for later tests.
  SOLibrary::Reset();
}

}  // namespace
}  // namespace vestrel
