/*
 * Pins down the arithmetic of item stacks and of rewards that depend on a stage. The ItemData
 * tests cover the operators and the merging of stacks into a collection. The StagedItemReward
 * tests parse a reward from JSON text with Staged and ask GetItem for single stages, where a
 * default ItemData means that nothing is given. GetRewards then joins the answers of several
 * rewards into one list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/items/ItemData.h"
#include "game/items/LeanItemData.h"
#include "game/items/StagedItemReward.h"
#include "engine/log/LogCapture.h"
#include "game/support/StagedReward.h"

namespace vestrel {
namespace {

using test::Staged;

TEST(ItemDataTest, OperatorsKeepTheLeftItem) {
  const ItemData gold("Gold", 30);
  const ItemData jade("Jade", 4);
  // The names are not required to match: the result takes its name from the left operand, and the
  // right one supplies only its amount. A difference may go below zero, as 4 - 30 = -26 shows.
  EXPECT_EQ(gold + jade, ItemData("Gold", 34));
  EXPECT_EQ(gold - jade, ItemData("Gold", 26));
  EXPECT_EQ(jade - gold, ItemData("Jade", -26));
  EXPECT_EQ(gold * 3, ItemData("Gold", 90));
  EXPECT_EQ(gold * -1, ItemData("Gold", -30));
  // Sums of huge stacks stop at the int limits instead of wrapping round.
  const ItemData hoard("Gold", INT_MAX - 5);
  EXPECT_EQ(hoard + gold, ItemData("Gold", INT_MAX));
  EXPECT_EQ(ItemData("Gold", INT_MIN + 5) - gold, ItemData("Gold", INT_MIN));
  // Products are held to the same limits as sums, and a negative factor ends at the lower one.
  EXPECT_EQ(hoard * 2, ItemData("Gold", INT_MAX));
  EXPECT_EQ(hoard * -2, ItemData("Gold", INT_MIN));
  std::vector<ItemData> saved{hoard};
  // Merging into a collection is limited too: INT_MAX - 5 + 30 stays at INT_MAX.
  ItemData::AddToCollection(saved, gold);
  EXPECT_EQ(saved, (std::vector<ItemData>{{"Gold", INT_MAX}}));
  EXPECT_FALSE(ItemData().isValid());
  EXPECT_TRUE(gold.isValid());
  EXPECT_EQ(ItemData(LeanItemData(gold)), gold);
}

TEST(ItemDataTest, AddingMergesInPlaceOrAppends) {
  // Gold is listed twice on purpose. Only the first stack grows, 10 + 5 = 15, and the later one
  // keeps its 1.
  std::vector<ItemData> collection{{"Gold", 10}, {"Jade", 2}, {"Gold", 1}};
  ItemData::AddToCollection(collection, ItemData("Gold", 5));
  EXPECT_EQ(collection, (std::vector<ItemData>{{"Gold", 15}, {"Jade", 2}, {"Gold", 1}}));
  ItemData::AddToCollection(collection, ItemData("Feather", 3));
  EXPECT_EQ(collection.back(), ItemData("Feather", 3));

  // A name repeated in the added list is summed into the same stack: 2 + 1 + 1 = 4 Jade. Obsidian
  // is not held yet and goes to the end.
  const std::vector<ItemData> more{{"Jade", 1}, {"Obsidian", 2}, {"Jade", 1}};
  ItemData::AddToCollection(collection, more);
  EXPECT_EQ(collection,
            (std::vector<ItemData>{{"Gold", 15}, {"Jade", 4}, {"Gold", 1}, {"Feather", 3}, {"Obsidian", 2}}));
  ItemData::AddToCollection(collection, std::span<const ItemData>{});
  EXPECT_EQ(collection.size(), 5u);
}

TEST(StagedItemRewardTest, StagesAndIntervals) {
  const StagedItemReward everyStage = Staged(R"({"_item":"Gold","_baseAmount":10,"_increasePerInterval":5,"_intervalSize":5,"_firstStage":1,"_stageInterval":1})");
  const StagedItemReward everySecond = Staged(R"({"_item":"Gold","_baseAmount":10,"_increasePerInterval":5,"_intervalSize":5,"_firstStage":1,"_stageInterval":2})");
  struct Case {
    int stage;
    int everyStageAmount;  // 0 = nothing
    int everySecondAmount;
  };
  // The amount is 10 + 5 × ((stage - 1) / 5) in whole steps, so stage 5 still gives 10, stage 6
  // gives 15 and stage 11 gives 20. With a stage interval of 2, only stages an even distance from
  // the first one pay. Growth follows the stage and not the number of payments: stage 7 is the
  // fourth payment of that reward and already gives 15. Stages before the first give nothing.
  const Case cases[] = {{0, 0, 0},  {1, 10, 10}, {2, 10, 0},  {3, 10, 10},  {4, 10, 0}, {5, 10, 10},
                        {6, 15, 0}, {7, 15, 15}, {10, 15, 0}, {11, 20, 20}, {-3, 0, 0}};
  for (const auto& c : cases) {
    const ItemData a = everyStage.GetItem(c.stage, false);
    const ItemData b = everySecond.GetItem(c.stage, false);
    EXPECT_EQ(a, c.everyStageAmount ? ItemData("Gold", c.everyStageAmount) : ItemData()) << "stage " << c.stage;
    EXPECT_EQ(b, c.everySecondAmount ? ItemData("Gold", c.everySecondAmount) : ItemData()) << "stage " << c.stage;
  }
}

TEST(StagedItemRewardTest, ReplayMultiplierLimitAndEmptyResults) {
  const StagedItemReward half = Staged(R"({"_item":"Jade","_baseAmount":5,"_replayMultiplier":0.5})");
  EXPECT_EQ(half.GetItem(1, true), ItemData("Jade", 2));  // 2.5 goes to the even 2
  EXPECT_EQ(half.GetItem(1, false), ItemData("Jade", 5));
  // 2.5 to 2 and 3.5 to 4 together tell rounding to even apart from rounding down and from
  // rounding halves up.
  const StagedItemReward threeHalves = Staged(R"({"_item":"Jade","_baseAmount":5,"_replayMultiplier":0.7})");
  EXPECT_EQ(threeHalves.GetItem(1, true), ItemData("Jade", 4));  // 3.5 goes to the even 4

  // A reward that sets no replay multiplier gives nothing on a replay, however large its base
  // amount.
  const StagedItemReward codeDefault = Staged(R"({"_item":"Jade","_baseAmount":50})");
  EXPECT_EQ(codeDefault.GetItem(1, true), ItemData());

  const StagedItemReward capped = Staged(R"({"_item":"Gold","_baseAmount":900,"_increasePerInterval":100,"_intervalSize":1,"_activateUpperLimit":true,"_upperLimit":1000})");
  EXPECT_EQ(capped.GetItem(1, false), ItemData("Gold", 900));
  // Two intervals after the first stage the sum is 900 + 2 × 100 = 1100, which the limit cuts to
  // 1000.
  EXPECT_EQ(capped.GetItem(3, false), ItemData("Gold", 1000));
  const StagedItemReward uncapped = Staged(R"({"_item":"Gold","_baseAmount":900,"_increasePerInterval":100,"_intervalSize":1})");
  EXPECT_EQ(uncapped.GetItem(3, false), ItemData("Gold", 1100));

  const StagedItemReward nothing = Staged(R"({"_item":"Gold","_baseAmount":0})");
  EXPECT_EQ(nothing.GetItem(1, false), ItemData());
  // Stage 2 gives 3 - 2 = 1. Stage 3 would give 3 - 4 = -1, and an amount that is not positive
  // becomes an empty item, never a negative stack.
  const StagedItemReward shrinking = Staged(R"({"_item":"Gold","_baseAmount":3,"_increasePerInterval":-2,"_intervalSize":1})");
  EXPECT_EQ(shrinking.GetItem(2, false), ItemData("Gold", 1));
  EXPECT_EQ(shrinking.GetItem(3, false), ItemData());
}

TEST(StagedItemRewardTest, ZeroIntervalsAreContentErrorsAndGuarded) {
  engine::LogCapture log;
  const StagedItemReward broken = Staged(R"({"_item":"Gold","_baseAmount":4,"_increasePerInterval":1,"_intervalSize":0,"_stageInterval":0})");
  const auto errors = broken.Validate();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("interval size 0"), std::string::npos);
  EXPECT_NE(errors[1].find("stage interval 0"), std::string::npos);
  // GetItem has to answer even for content that fails validation: the first stage still pays the
  // base amount, and a later one gives nothing, without dividing by either zero.
  EXPECT_EQ(broken.GetItem(1, false), ItemData("Gold", 4));
  EXPECT_EQ(broken.GetItem(3, false), ItemData());
  EXPECT_TRUE(log.Contains("stage interval 0 is not positive"));
  // Intervals left out of the JSON take defaults that pass validation, whereas a reward built with
  // no data at all reports one problem.
  EXPECT_TRUE(Staged(R"({"_item":"Gold"})").Validate().empty());
  EXPECT_EQ(StagedItemReward().Validate().size(), 1u);
}

TEST(StagedItemRewardTest, GetRewardsMergesAtTheFirstPlace) {
  const std::vector<StagedItemReward> rewards{
      Staged(R"({"_item":"Gold","_baseAmount":10})"),
      Staged(R"({"_item":"Jade","_baseAmount":2,"_firstStage":5})"),
      Staged(R"({"_item":"Feather","_baseAmount":1})"),
      Staged(R"({"_item":"Gold","_baseAmount":15})"),
  };
  EXPECT_EQ(StagedItemReward::GetRewards(1, rewards, false), (std::vector<ItemData>{{"Gold", 25}, {"Feather", 1}}));
  // From stage 5 on Jade takes its place between the other two, so the result follows the order of
  // the rewards. The second Gold adds its 15 to the first entry.
  EXPECT_EQ(StagedItemReward::GetRewards(5, rewards, false),
            (std::vector<ItemData>{{"Gold", 25}, {"Jade", 2}, {"Feather", 1}}));
  // None of the four sets a replay multiplier, so on a replay each comes out empty and is left out
  // of the list.
  EXPECT_TRUE(StagedItemReward::GetRewards(1, rewards, true).empty());
  EXPECT_TRUE(StagedItemReward::GetRewards(1, {}, false).empty());
}

}  // namespace
}  // namespace vestrel
