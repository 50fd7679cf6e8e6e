/*
 * Follows items through an inventory: stacks that merge and vanish, gold that counts as spent, and
 * rewards that move from pending to unclaimed to held. The inventory under test stands alone, but
 * its save requests and gold statistics go through SaveMaster, so the fixture installs a counting
 * requester there. A listener on ItemsUpdated counts the raised events for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/content/FieldList.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveRequester.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"

namespace vestrel {
namespace {

class CountingRequester : public SaveRequester {
public:
  void RequestLocalSave() override { ++local; }
  void RequestFullSave() override { ++full; }
  int local = 0;
  int full = 0;
};

class InventoryTest : public test::MinimalLibraryTest {
protected:
  // The base fixture is set up first and torn down last, so the record's state lives inside that
  // of the library, from which the tests take gold and jade.
  void SetUp() override {
    test::MinimalLibraryTest::SetUp();
    SaveMaster::Reset();
    SaveMaster::SetSaveRequester(&requester);
    inventory.ItemsUpdated.Add([this] { ++updates; });
  }
  void TearDown() override {
    SaveMaster::Reset();
    test::MinimalLibraryTest::TearDown();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& stack : inventory.GetAllItems()) {
      names.push_back(stack.objectName());
    }
    return names;
  }

  CountingRequester requester;
  Inventory inventory;
  int updates = 0;
};

TEST_F(InventoryTest, StacksMergeSortAndRaiseOncePerChange) {
  inventory.AddGold(5);
  inventory.AddGold(10);
  EXPECT_EQ(inventory.GetItemAmount(*SOLibrary::gold()), 15);
  EXPECT_EQ(inventory.GetAllItems().size(), 1u);
  const ItemData three[] = {ItemData("Wood", 3), ItemData("Jade", 2), ItemData("Stone", 9)};
  inventory.AddItems(three);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gold", "Jade", "Stone", "Wood"}));
  // An empty list still raises the event. The total of 4 is two calls to AddGold, one AddItems for
  // three stacks, and this one.
  inventory.AddItems({});
  EXPECT_EQ(updates, 4);

  // Taking the whole amount, 2 - 2 = 0, drops the stack from the list instead of leaving an empty
  // one.
  EXPECT_TRUE(inventory.RemoveItem(ItemData("Jade", 2)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gold", "Stone", "Wood"}));
  EXPECT_EQ(inventory.GetItemAmount(*SOLibrary::jade()), 0);
  EXPECT_EQ(inventory.GetItems(ItemType::Resource).size(), 3u);
}

TEST_F(InventoryTest, GoldRemovedCountsAsSpentButNeverGoesBelowZero) {
  inventory.AddGold(50);
  // Starts at -1, an amount the inventory does not reach, so a listener that never ran is told
  // apart from one that saw zero.
  int spentSeen = -1;
  SaveMaster::statisticsData().GoldSpentUpdated.Add([&] { spentSeen = inventory.GetItemAmount(*SOLibrary::gold()); });
  EXPECT_TRUE(inventory.RemoveGold(30));
  EXPECT_EQ(SaveMaster::statisticsData().goldSpent(), 30);
  EXPECT_EQ(spentSeen, 50);  // counted before the stack changes

  engine::LogCapture log;
  const int before = updates;
  // 50 - 30 leaves 20, so 21 is refused as a whole: nothing is taken and nothing counts as spent.
  // Listeners are still told, also for an item that is not held, which explains the two extra
  // updates.
  EXPECT_FALSE(inventory.RemoveGold(21));
  EXPECT_FALSE(inventory.RemoveItem(ItemData("Obsidian", 1)));
  EXPECT_EQ(inventory.GetItemAmount(*SOLibrary::gold()), 20);
  EXPECT_EQ(SaveMaster::statisticsData().goldSpent(), 30);
  EXPECT_EQ(updates, before + 2);
}

TEST_F(InventoryTest, RewardsGoPendingThenUnclaimedThenHeld) {
  const ItemData first[] = {ItemData("Gold", 100)};
  const ItemData second[] = {ItemData("Gold", 20), ItemData("Jade", 1)};
  inventory.AddBattleRewards(first);
  // Gold merges to 100 + 20 = 120 and Jade opens a second stack. Each call asks for one local
  // save.
  inventory.AddBattleRewards(second);
  ASSERT_EQ(inventory.battleRewards().size(), 2u);
  EXPECT_EQ(inventory.battleRewards()[0].amount(), 120);
  EXPECT_EQ(requester.local, 2);

  std::vector<ItemData> shown = inventory.battleRewards();
  inventory.SetUnclaimedRewards(shown);
  inventory.ClearBattleRewards();
  shown[0] = ItemData("Wood", 1);  // the caller's list is not the record's
  EXPECT_EQ(inventory.unclaimedRewards()[0].objectName(), "Gold");
  EXPECT_FALSE(inventory.hasBattleRewards());

  // New rewards parked before the old ones were claimed: the old ones are given first.
  const ItemData later[] = {ItemData("Stone", 4)};
  // Replacing the unclaimed list would lose the 120 gold, so the old list moves into the held
  // items before the new one is stored.
  inventory.SetUnclaimedRewards(later);
  EXPECT_EQ(inventory.GetItemAmount(*SOLibrary::gold()), 120);
  inventory.ClaimSavedRewards();
  EXPECT_FALSE(inventory.hasUnclaimedRewards());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gold", "Jade", "Stone"}));
}

TEST_F(InventoryTest, RoundTripAndDamagedStacks) {
  inventory.AddGold(7);
  const ItemData pending[] = {ItemData("Jade", 3)};
  inventory.AddBattleRewards(pending);
  const auto text = FieldList::Write<nlohmann::ordered_json>(inventory);
  EXPECT_EQ(text.dump(), R"({"_items":[{"_objectName":"Gold","_amount":7}],"_unclaimedRewards":[],)"
                         R"("_battleRewards":[{"_objectName":"Jade","_amount":3}]})");
  Inventory back;
  FieldList::Load(text, back, "Inventory");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), text);

  Inventory older;
  // The absent key and the null list both read as empty, and the held gold is kept.
  FieldList::Load(nlohmann::json::parse(R"({"_items":[{"_objectName":"Gold","_amount":3}],"_battleRewards":null})"),
                  older, "Inventory");
  EXPECT_EQ(older.GetAllItems().size(), 1u);
  EXPECT_FALSE(older.hasBattleRewards());
}

}  // namespace
}  // namespace vestrel
