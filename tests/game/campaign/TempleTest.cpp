/*
 * Checks the temple's rules: how strong an opponent is, which floor may be fought next, what a
 * victory pays, and how floor widgets and tower scroll follow from the floors won. The fixture
 * tests hang on the profile's templeFloorCleared counter: SetCombatData accepts just the floor
 * after it, and VictoryAction raises it and adds the battle rewards. The content tests load a
 * library of their own and reset it at the end, because SOLibrary is shared state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/campaign/TempleManager.h"
#include "game/content/ContentReport.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/TempleSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"
#include "game/support/ProfileFixture.h"

namespace vestrel {
namespace {

// The fixture's temple: strength 1 + floor, one opponent, 10 gold a floor (+5 every five floors) and
// one common soul.
class TempleTest : public test::ProfileTest {
protected:
  static const TempleSettingsSO& Settings() { return *SOLibrary::templeSettings(); }
  // Adds up the item's stacks among the battle rewards, so the result is the same whether two
  // victories share a stack or leave one each. An item that was not won gives 0.
  static int Pending(const char* item) {
    int amount = 0;
    for (const ItemData& stack : SaveMaster::inventory().battleRewards()) {
      if (stack.objectName() == item) amount += stack.amount();
    }
    return amount;
  }
};

TEST_F(TempleTest, StrengthIsBasePlusAStepPerFloor) {
  // Settings() dereferences this pointer, so a missing settings object has to end the test here.
  ASSERT_NE(SOLibrary::templeSettings(), nullptr);
  struct Case {
    int floor;
    float strength;
    int heroLevel;
  };
  // Hero level: strength ÷ 7 with halves to even, within 1 ... 25; floor 10 is 11 ÷ 7 = 1.57.
  for (const Case c : {Case{1, 2.0f, 1}, Case{10, 11.0f, 2}, Case{48, 49.0f, 7}, Case{50, 51.0f, 7},
                       Case{300, 301.0f, 25}}) {
    SCOPED_TRACE(c.floor);
    // Floor 1 has strength 2, and 2 ÷ 7 = 0.29 would round to level 0, so the lower limit lifts it
    // to 1. Floor 300 gives 301 ÷ 7 = 43, which the upper limit cuts to 25.
    EXPECT_FLOAT_EQ(Settings().GetDifficulty(c.floor), c.strength);
    const std::optional<EnemyData> enemy = TempleManager::GetEnemyData(Settings(), c.floor);
    ASSERT_TRUE(enemy.has_value());
    EXPECT_EQ(enemy->heroLevel(), c.heroLevel);
    for (const CardData& card : enemy->cards()) EXPECT_LE(card.level(), Settings().maxAICardLevel());
  }
  // Card levels circle strength ÷ 25 + 1: at floor 10, levels 1 and 2 averaging near 1.44.
  const std::optional<EnemyData> tenth = TempleManager::GetEnemyData(Settings(), 10);
  ASSERT_TRUE(tenth.has_value());
  for (const CardData& card : tenth->cards()) {
    EXPECT_GE(card.level(), 1);
    EXPECT_LE(card.level(), 2);
  }
}

TEST_F(TempleTest, FloorsAreClimbedOneAtATime) {
  TempleManager temple(nullptr);
  EXPECT_EQ(TempleManager::NextFloor(), 1);
  EXPECT_FALSE(temple.SetCombatData(2)) << "floor 2 is not open yet";
  EXPECT_FALSE(temple.SetCombatData(0));
  ASSERT_TRUE(temple.SetCombatData(1));
  EXPECT_FALSE(temple.StartBattle(1)) << "no level manager";
  // The first call returns the action for the chosen floor and the second runs it.
  temple.VictoryAction()();
  EXPECT_EQ(SaveMaster::statisticsData().templeFloorCleared(), 1);
  EXPECT_EQ(Pending("Gold"), 10);
  EXPECT_EQ(Pending("CommonSoul"), 1);
  EXPECT_EQ(TempleManager::NextFloor(), 2);
  EXPECT_FALSE(temple.SetCombatData(1)) << "a won floor is not fought again";

  // Floors 2 to 5 pay 10 gold, floor 6 the first raise.
  for (int floor = 2; floor <= 6; ++floor) {
    // Succeeds because the victory before it raised the counter by one; otherwise the floor would
    // still be closed.
    ASSERT_TRUE(temple.SetCombatData(floor));
    temple.VictoryAction()();
  }
  EXPECT_EQ(SaveMaster::statisticsData().templeFloorCleared(), 6);
  EXPECT_EQ(Pending("Gold"), 10 * 5 + 15);

  // A victory of a lower floor, arriving late, never lowers the counter.
  TempleManager stale(nullptr);
  // Floor 3 can be chosen while the counter is 2. Raising the counter to 6 before the action runs
  // makes this victory the late one, and writing 3 would lose three floors.
  SaveMaster::statisticsData().SetTempleFloorCleared(2);
  ASSERT_TRUE(stale.SetCombatData(3));
  SaveMaster::statisticsData().SetTempleFloorCleared(6);
  stale.VictoryAction()();
  EXPECT_EQ(SaveMaster::statisticsData().templeFloorCleared(), 6);
}

// With two floors won, floor 3 alone shines and can be entered. Even floors are mirrored, and the
// hero is flipped when exactly one of mirrored and lookingRight holds: floor 4 looking right has
// both, so its hero is not flipped.
TEST_F(TempleTest, FloorWidgetsShineMirrorAndDimByTheFloorsWon) {
  SaveMaster::statisticsData().SetTempleFloorCleared(2);
  struct Case {
    int floor;
    bool lookingRight;
    TempleManager::FloorState expected;
  };
  // shines, interactable, cleared, mirrored, heroFlipped
  const Case cases[] = {
      {1, false, {false, false, true, false, false}}, {1, true, {false, false, true, false, true}},
      {2, false, {false, false, true, true, true}},   {3, false, {true, true, false, false, false}},
      {4, true, {false, false, false, true, false}},  {5, true, {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "floor " << c.floor << " looking right " << c.lookingRight);
    const TempleManager::FloorState state = TempleManager::GetFloorState(c.floor, c.lookingRight);
    EXPECT_EQ(state.shines, c.expected.shines);
    EXPECT_EQ(state.interactable, c.expected.interactable);
    EXPECT_EQ(state.cleared, c.expected.cleared);
    EXPECT_EQ(state.mirrored, c.expected.mirrored);
    EXPECT_EQ(state.heroFlipped, c.expected.heroFlipped);
  }
}

TEST(TempleTower, OpensAtTheFloorSeenLastAndScrollsOneFloorOnAfterAWin) {
  constexpr float OFFSET = -400.0f;
  constexpr float SPACING = -420.0f;  // floor 2 sits above floor 1
  constexpr float LOW = -10000.0f;
  struct Case {
    const char* what;
    int last;
    int cleared;
    int floors;
    float start;
    std::optional<float> target;
    int reached;
  };
  // The tower opens at OFFSET plus one SPACING per floor below the one seen last: for floor 2,
  // -400 - 420 = -820. A target appears once the floor seen last is won and another lies above it.
  // The floor reached is then the one after the last win, such as 5 after four wins, and 0 when
  // nothing moves.
  const Case cases[] = {
      {"a fresh save stands still", 1, 0, 50, OFFSET, std::nullopt, 0},
      {"floor 1 won: one floor on", 1, 1, 50, OFFSET, OFFSET + SPACING, 2},
      {"seen already", 2, 1, 50, OFFSET + SPACING, std::nullopt, 0},
      {"three won since: still one floor per visit", 2, 4, 50, OFFSET + SPACING, OFFSET + 2 * SPACING, 5},
      {"the top floor won: nothing above", 50, 50, 50, OFFSET + std::max(LOW, 49 * SPACING), std::nullopt, 0},
      {"the scroll stops at the tower's top", 30, 31, 50, OFFSET + LOW, LOW, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempleManager::TowerMove move = TempleManager::GetTowerMove(OFFSET, SPACING, LOW, c.last, c.cleared, c.floors);
    EXPECT_FLOAT_EQ(move.start, c.start);
    ASSERT_EQ(move.target.has_value(), c.target.has_value());
    if (c.target) {
      EXPECT_FLOAT_EQ(*move.target, *c.target);
    }
    EXPECT_EQ(move.floorReached, c.reached);
  }
}

// A temple file without opponents or whose floors lack the soul stack is a content error, and the
// game refuses the floor instead of reading past the lists.
TEST(TempleContent, MissingOpponentsAndShortFloorsAreRefused) {
  test::ScratchContent scratch("temple_short");
  nlohmann::json temple = nlohmann::json::parse(std::ifstream(scratch / "Settings/TempleSettings.json"));
  temple["enemyConfigs"] = nlohmann::json::array();
  temple["stageRewards"].erase(1);
  // The temporary stream is flushed and closed at the end of this statement, so Initialize reads
  // the complete file.
  std::ofstream(scratch / "Settings/TempleSettings.json") << temple.dump();
  ContentReport report;
  SOLibrary::Reset();
  SOLibrary::Initialize(engine::Resources(scratch.root()), &report);
  int missing = 0;
  for (const auto& issue : report.errors()) {
    // Counts just the missing-content errors that name the temple settings, so a finding about
    // another asset cannot change the number.
    if (issue.kind == ContentErrorKind::MissingContent && issue.ToString().find("TempleSettings") != std::string::npos) {
      ++missing;
    }
  }
  EXPECT_EQ(missing, 2) << "no opponent, and a floor without its soul";
  const TempleSettingsSO* settings = SOLibrary::templeSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(TempleManager::GetEnemyData(*settings, 1).has_value());
  TempleManager manager(nullptr);
  EXPECT_FALSE(manager.SetCombatData(1));
  SOLibrary::Reset();
}

// The shipped temple: the configurations repeat in order and every floor pays its soul second.
TEST(TempleContent, ShippedTempleCoversEveryFloor) {
  ASSERT_TRUE(test::LoadFixtureLibrary(test::ShippedContentRoot()));
  const TempleSettingsSO* settings = SOLibrary::templeSettings();
  ASSERT_NE(settings, nullptr);
  const int n = static_cast<int>(settings->enemyConfigs().size());
  ASSERT_GE(n, 3);
  // The list wraps around, so with n = 3 the floors 1, 4 and 7 share the first configuration.
  for (const int floor : {1, 1 + n, 1 + 2 * n}) EXPECT_EQ(settings->GetEnemyConfig(floor), settings->enemyConfigs().front());
  for (int floor = 1; floor <= TempleSettingsSO::AMT_OF_FLOORS; ++floor) {
    const std::vector<ItemData> rewards = settings->GetStageRewards(floor);
    ASSERT_GE(rewards.size(), 2u) << "floor " << floor;
    ASSERT_NE(rewards[1].itemSO(), nullptr);
    EXPECT_NE(rewards[1].objectName().find("Soul"), std::string::npos) << "floor " << floor;
  }
  SOLibrary::Reset();
}

}  // namespace
}  // namespace vestrel
