/*
 * Tests item stacks and rewards against the content that the RecordsContent fixture provides.
 * ItemData reaches its definition through its name, so removal, use counts and usability must also
 * give an answer for names without one. Rewards read from data hold a name first and are linked to
 * a definition afterwards, either with a ContentReport that collects problems or with a finder
 * function that leaves them to the log. Each LogCapture is scoped to the calls whose messages it
 * should see.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/content/ContentReport.h"
#include "game/content/FieldList.h"
#include "game/items/ItemData.h"
#include "game/items/ItemReward.h"
#include "game/items/StagedItemReward.h"
#include "game/support/RecordsContent.h"
#include "game/support/StagedReward.h"
#include "engine/log/LogCapture.h"

namespace vestrel {
namespace {

using test::Staged;

class ItemStackTest : public test::RecordsContent {};

TEST_F(ItemStackTest, RemovingNeverLeavesANegativeStack) {
  struct Case {
    std::vector<ItemData> before;
    ItemData remove;
    bool removed;
    std::vector<ItemData> after;
  };
  // Removal is all or nothing: asking for 5 of 3 leaves the 3 in place. Removing 0 of a held item
  // counts as a success, while asking for an item that is not held fails.
  const Case cases[] = {
      {{{"Gold", 10}, {"Jade", 3}}, {"Gold", 4}, true, {{"Gold", 6}, {"Jade", 3}}},
      {{{"Gold", 3}, {"Jade", 3}}, {"Gold", 3}, true, {{"Jade", 3}}},               // an empty stack leaves
      {{{"Gold", 3}}, {"Gold", 5}, false, {{"Gold", 3}}},                           // more than held: refused
      {{{"Gold", 3}}, {"Gold", -2}, false, {{"Gold", 3}}},                          // a negative removal: refused
      {{{"Gold", 3}, {"Gold", 4}}, {"Gold", 2}, true, {{"Gold", 1}, {"Gold", 4}}},  // the first stack
      {{{"Jade", 0}, {"Gold", 3}}, {"Feather", 1}, false, {{"Gold", 3}}},           // not held; zero stacks still go
      {{{"Gold", 3}}, {"Gold", 0}, true, {{"Gold", 3}}},
  };
  for (const auto& c : cases) {
    // The call changes the collection it is given, so each case works on a copy of its starting
    // stacks.
    auto collection = c.before;
    engine::LogCapture log;
    EXPECT_EQ(ItemData::RemoveFromCollection(collection, c.remove), c.removed) << c.remove.objectName();
    EXPECT_EQ(collection, c.after) << c.remove.objectName() << " " << c.remove.amount();
    // The log is empty exactly when the removal succeeded: a refusal must leave a message, and a
    // success must stay silent.
    EXPECT_EQ(log.text().empty(), c.removed) << log.text();
  }
}

TEST_F(ItemStackTest, NotFoundMessageNamesTheDefinition) {
  std::vector<ItemData> collection{{"Jade", 2}};
  {
    engine::LogCapture log;
    ItemData::RemoveFromCollection(collection, ItemData("Gold", 7));
    EXPECT_TRUE(log.Contains("Item not found Gold (ItemSO) amount = 7")) << log.text();
  }
  {
    engine::LogCapture log;
    // Gold above is not held but has a definition, which the message names. This name has none, so
    // its place stays empty and two spaces remain before the amount.
    ItemData::RemoveFromCollection(collection, ItemData("Unknown", 2));
    EXPECT_TRUE(log.Contains("Item not found  amount = 2")) << log.text();
  }
}

TEST_F(ItemStackTest, UsesAndUsability) {
  EXPECT_EQ(ItemData("CommonSoul", 45).GetTimesUsed(nullptr), 2);
  EXPECT_EQ(ItemData("CommonSoul", 19).GetTimesUsed(nullptr), 0);
  // Usable means that at least one whole use is covered: 20 is just enough and 19 is one short.
  // For Gold even 500 does not help.
  EXPECT_TRUE(ItemData("CommonSoul", 20).IsNowUsableFromInventory());
  EXPECT_FALSE(ItemData("CommonSoul", 19).IsNowUsableFromInventory());
  EXPECT_FALSE(ItemData("Gold", 500).IsNowUsableFromInventory());
  EXPECT_FALSE(ItemData("", 5).IsNowUsableFromInventory());
  EXPECT_FALSE(ItemData("Unknown", 5).IsNowUsableFromInventory());

  ItemSO::HeroState hero;
  hero.maxLife = 30;
  hero.currentLife = 5;  // 25 missing
  hero.energy = 2;       // 3 missing
  EXPECT_EQ(ItemData("LifeRestorative", 10).GetTimesUsed(&hero), 3);
  EXPECT_EQ(ItemData("EnergyRestorative", 10).GetTimesUsed(&hero), 1);
  // The same 10 pieces gave 3 uses with 25 life missing; without a hero only the amount limits the
  // count.
  EXPECT_EQ(ItemData("LifeRestorative", 10).GetTimesUsed(nullptr), 10);
  EXPECT_EQ(ItemData("Unknown", 10).GetTimesUsed(nullptr), 0);
  EXPECT_EQ(ItemData(*SOLibrary::GetItemSO("Gold"), 4), ItemData("Gold", 4));
}

TEST_F(ItemStackTest, RewardsResolveTheirItems) {
  const ContentLibrary& content = *SOLibrary::content();
  ContentReport report;
  ItemReward reward = nlohmann::json{{"_itemSO", "Jade"}, {"_itemAmount", 5}}.get<ItemReward>();
  FieldList::Resolve(reward, content, report, "test");
  EXPECT_EQ(reward.itemSO(), SOLibrary::GetItemSO("Jade"));
  EXPECT_EQ(reward.itemData(), ItemData("Jade", 5));

  // Built from the definition itself: already resolved, and saved by its name.
  const ItemReward direct(*SOLibrary::GetItemSO("Gold"), 4);
  EXPECT_EQ(direct.itemSO(), SOLibrary::GetItemSO("Gold"));
  EXPECT_EQ(direct.itemData(), ItemData("Gold", 4));
  // An ordered_json keeps the order of insertion, so this also fixes the order of the keys in the
  // saved text. A plain json would sort the amount first.
  EXPECT_EQ(nlohmann::ordered_json(direct).dump(), R"({"_itemSO":"Gold","_itemAmount":4})");

  ItemReward dangling("Nothing", 1);
  FieldList::Resolve(dangling, content, report, "test");
  EXPECT_EQ(dangling.itemSO(), nullptr);
  StagedItemReward staged = Staged(R"({"_item":"Gold","_baseAmount":3,"_intervalSize":0})");
  staged.ResolveReferences(content, report, "test");
  // Linking and validating are separate steps: the item is found although the interval size of 0
  // is reported.
  staged.Validate(report, "test");
  EXPECT_EQ(staged.item(), SOLibrary::GetItemSO("Gold"));
  // One report is shared by the calls above, so a count of 1 also shows that Jade and the staged
  // Gold were linked without complaint.
  EXPECT_EQ(report.CountOf(ContentErrorKind::DanglingReference), 1u);
  EXPECT_EQ(report.CountOf(ContentErrorKind::ZeroInterval), 1u);
}


TEST_F(ItemStackTest, RewardsFindTheirItemsByName) {
  const auto find = [](const std::string& name) { return SOLibrary::GetItemSO(name); };
  ItemReward reward("Jade", 5);
  StagedItemReward staged = Staged(R"({"_item":"Gold","_baseAmount":3})");
  // This form takes a lookup function and a label for the owner. It returns whether the item was
  // found, and the label starts the logged message.
  EXPECT_TRUE(reward.ResolveReferences(find, "shop"));
  EXPECT_TRUE(staged.ResolveReferences(find, "task"));
  EXPECT_EQ(reward.itemSO(), SOLibrary::GetItemSO("Jade"));
  EXPECT_EQ(staged.item(), SOLibrary::GetItemSO("Gold"));

  engine::LogCapture log;
  ItemReward dangling("Nothing", 1);
  EXPECT_FALSE(dangling.ResolveReferences(find, "shop"));
  EXPECT_EQ(dangling.itemSO(), nullptr);
  EXPECT_TRUE(log.Contains("shop: reward names unknown item \"Nothing\"")) << log.text();
  StagedItemReward noFinder = Staged(R"({"_item":"Gold"})");
  // With no finder given the lookup counts as failed, so even Gold, which the library does have,
  // is logged as unknown and the pointer stays null.
  EXPECT_FALSE(noFinder.ResolveReferences({}, "task"));
  EXPECT_EQ(noFinder.item(), nullptr);
  EXPECT_TRUE(log.Contains("task: staged reward names unknown item \"Gold\"")) << log.text();
}

}  // namespace
}  // namespace vestrel
