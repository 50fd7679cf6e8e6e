/*
 * Checks item definitions, what using an item does, and the settings that hand out rewards. The
 * first tests build items through Item(), which loads them with DefinitionLoader, and probe the
 * arithmetic of uses and purchases on their own. The ItemUse tests take their definitions from
 * SOLibrary under the DefsLibraryTest fixture, and pass a RecordingContext into Use so that the
 * effects land in plain fields which the test reads back. Random draws come from seeded
 * RandomSource objects, so the results of draws sharing one object depend on the order of the
 * calls.
 */
#include <limits>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/content/FieldList.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/items/ItemData.h"
#include "game/items/ItemReward.h"
#include "game/items/ItemSO.h"
#include "game/items/ItemUseContext.h"
#include "game/tasks/TaskSO.h"
#include "game/utilities/RandomSource.h"
#include "game/support/DefsFixture.h"

namespace vestrel::test {
namespace {

using Usage = ItemSO::UsageFunction;

// An item read from its fields the way content is: usage, effect amount, amount per use, and any
// further fields.
std::unique_ptr<ItemSO> Item(Usage usage, int effect, int perUse, nlohmann::json more = nlohmann::json::object()) {
  // The three named arguments are written last, so they win over the same keys in the further
  // fields. Those arrive by value, and the caller's json stays as it was.
  more["_usageFunction"] = static_cast<int>(usage);
  more["_effectAmount"] = effect;
  more["_amountRemovedOnUsage"] = perUse;
  ContentReport report;
  auto item = DefinitionLoader::Load<ItemSO>("TestItem", more, "Items/In Build/TestItem", report);
  // The message is evaluated only when the expectation fails, so front() is not reached for a
  // report without errors.
  EXPECT_FALSE(report.HasErrors()) << report.issues().front().ToString();
  return item;
}

TEST(ItemSO, TimesUsedByAmountAndByWhatTheHeroIsMissing) {
  // Only whole uses count: 45 at 20 per use gives 2 with 5 left over, 19 is one short, and a
  // negative amount gives 0 instead of a negative count.
  auto soul = Item(Usage::Exchange20ForCommonCard, 0, 20);
  EXPECT_EQ(soul->GetTimesUsed(45, nullptr), 2);
  EXPECT_EQ(soul->GetTimesUsed(19, nullptr), 0);
  EXPECT_EQ(soul->GetTimesUsed(-40, nullptr), 0);

  // Missing life is rounded up, 25 / 10 to 3 uses, and the result is the smaller of that and what
  // the amount allows. With 2 pieces at 1 per use the amount is the tighter limit.
  auto life = Item(Usage::MictlanRestoreLife, 10, 1);
  ItemSO::HeroState hero;
  hero.maxLife = 40;
  hero.currentLife = 15;  // 25 missing: the third use overfills
  EXPECT_EQ(life->GetTimesUsed(10, &hero), 3);
  EXPECT_EQ(life->GetTimesUsed(2, &hero), 2);
  hero.currentLife = 40;
  EXPECT_EQ(life->GetTimesUsed(10, &hero), 0);
  hero.currentLife = 45;  // overhealed
  // 45 of 40 makes the missing life -5, which must come out as no uses, not as a negative number.
  EXPECT_EQ(life->GetTimesUsed(10, &hero), 0);
  // Without a portrait only the per-use limit counts.
  EXPECT_EQ(Item(Usage::MictlanRestoreLife, 10, 1, {{"_maxUsageAmount", 4}})->GetTimesUsed(10, nullptr), 4);

  auto energy = Item(Usage::MictlanRestoreEnergy, 2, 1);
  // Rounded down, 3 / 2 is 1; a second use would bring the energy to 6 of 5.
  hero.energy = 2;  // 3 missing of 5: energy never overfills
  EXPECT_EQ(energy->GetTimesUsed(10, &hero), 1);

  auto mana = Item(Usage::MictlanRestoreMana, 3, 1);
  // Mana rounds up as life does: two uses give only 6 of the missing 7, so a third is allowed.
  hero.mana = 3;  // 7 missing of 10
  EXPECT_EQ(mana->GetTimesUsed(10, &hero), 3);

  auto broken = Item(Usage::MictlanRestoreLife, 0, 0);
  EXPECT_EQ(broken->GetTimesUsed(10, &hero), 0);
  // A negative per-use amount allows nothing, even for the lowest amount a save can hold.
  auto negative = Item(Usage::Exchange20ForCommonCard, 0, -1);
  // Plain division would turn -40 / -1 into 40 uses, and the lowest int divided by -1 does not fit
  // an int, so the sign has to be dealt with before dividing.
  EXPECT_EQ(negative->GetTimesUsed(-40, nullptr), 0);
  EXPECT_EQ(negative->GetTimesUsed(std::numeric_limits<int>::min(), nullptr), 0);
}

TEST(ItemSO, PurchaseQuantityIsOneOfTheListedOnes) {
  const auto item = Item(Usage::None, 0, 1, {{"_purchaseQuantities", {5, 10, 25}}});
  RandomSource random(3);
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) {
    ++seen[item->GetPurchaseQuantity(random)];
  }
  // The size is checked before the lookups below, because operator[] on a map inserts a missing
  // key and would change it.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(seen[5], 0);
  EXPECT_GT(seen[25], 0);
  // An empty list leaves nothing to draw from, and the quantity is then 0.
  EXPECT_EQ(Item(Usage::None, 0, 1, {{"_purchaseQuantities", nlohmann::json::array()}})->GetPurchaseQuantity(random), 0);
}

// Keeps the effects of Use in public fields, which a test sets before the call and reads after it.
// Gains are added without a cap, so the raw sum stays visible; the maxima are only reported, for
// Use to compare against.
class RecordingContext : public ItemUseContext {
public:
  // Replaces the previous list, so only the cards of the last call can be inspected. AddItem
  // accumulates instead.
  void AddAndShowCards(const std::vector<const CardSO*>& cards) override { shown = cards; }
  int HeroCurrentLife() const override { return life; }
  int HeroEnergy() const override { return energy; }
  int HeroMana() const override { return mana; }
  void RestoreHeroHealth(int gain) override { life += gain; }
  void AddHeroEnergy(int gain) override { energy += gain; }
  void AddHeroMana(int gain) override { mana += gain; }
  int PlayerHeroLevel() const override { return heroLevel; }
  int MaxEnergy() const override { return 5; }
  int MaxMana() const override { return 10; }
  void ActivateTorch() override { ++torchLit; }
  void SetStepsLeftWithTorch(int steps) override { torchSteps = steps; }
  void AddItem(const ItemData& item) override { added.push_back(item); }

  std::vector<const CardSO*> shown;
  int life = 0;
  int energy = 0;
  int mana = 0;
  int heroLevel = 1;  // full life 15
  int torchLit = 0;
  int torchSteps = 0;
  std::vector<ItemData> added;
};

class ItemUse : public DefsLibraryTest {};

// Use returns whether the popup closes. For a restorative that depends on the hero's value after
// the gain, so the context must already hold the new value when it is compared with the maximum.
TEST_F(ItemUse, RestorativesCloseThePopupOnceTheHeroIsFull) {
  auto potion = Item(Usage::MictlanRestoreLife, 5, 1);
  RecordingContext context;
  context.life = 4;
  EXPECT_FALSE(potion->Use(2, context));  // 4 + 10 < 15
  EXPECT_EQ(context.life, 14);
  EXPECT_TRUE(potion->Use(1, context));  // 14 + 5 >= 15
  const auto closing = Item(Usage::MictlanRestoreLife, 5, 1, {{"_closeDisplayAfterUsage", true}});
  context.life = 0;
  EXPECT_TRUE(closing->Use(1, context));  // not full, but the item closes the popup anyway

  auto energy = Item(Usage::MictlanRestoreEnergy, 2, 1);
  context.energy = 2;
  // 2 + 2 = 4 is still below the maximum of 5; the next use makes it 6 and closes the popup.
  EXPECT_FALSE(energy->Use(1, context));
  EXPECT_TRUE(energy->Use(1, context));
  EXPECT_EQ(context.energy, 6);  // capping is the portrait's business

  auto mana = Item(Usage::MictlanRestoreMana, 4, 1);
  context.mana = 2;
  // 2 + 2 × 4 = 10 meets the maximum exactly, and that already counts as full.
  EXPECT_TRUE(mana->Use(2, context));
}

TEST_F(ItemUse, TorchCardItemsAndExchanges) {
  RecordingContext context;
  const ItemSO* torch = SOLibrary::torch();
  ASSERT_NE(torch, nullptr);
  EXPECT_TRUE(torch->Use(7, context));  // the fixture torch closes the popup
  EXPECT_EQ(context.torchLit, 1);
  EXPECT_EQ(context.torchSteps, 30);  // the amount used plays no part

  const ItemSO* rareCards = SOLibrary::rareCard();
  ASSERT_NE(rareCards, nullptr);
  EXPECT_FALSE(rareCards->Use(3, context));
  ASSERT_EQ(context.shown.size(), 3u);
  for (const CardSO* card : context.shown) {
    EXPECT_EQ(card->rarity(), Rarity::Rare);
    EXPECT_TRUE(SOLibrary::IsPlayable(card));
  }

  const ItemSO* souls = SOLibrary::legendarySoul();
  ASSERT_NE(souls, nullptr);
  souls->Use(2, context);
  // The amount is carried by one stack: using 2 souls adds a single item of amount 2, not two
  // items of amount 1.
  ASSERT_EQ(context.added.size(), 1u);
  EXPECT_EQ(context.added[0].objectName(), SOLibrary::legendaryCard()->objectName());
  EXPECT_EQ(context.added[0].amount(), 2);

  const ItemSO* gold = SOLibrary::gold();
  EXPECT_FALSE(gold->Use(1, context));
  EXPECT_EQ(gold->GetDescription().key(), "id_item_gold_descr");
}

TEST_F(ItemUse, CardBackRequirementsFollowTheirTask) {
  const auto* settings = SOLibrary::vestrelCardSettings();
  ASSERT_NE(settings, nullptr);
  const CardBacksideSO* standard = settings->GetCardBackside(0);
  const CardBacksideSO* golden = settings->GetCardBackside(1);
  ASSERT_TRUE(standard && golden);
  EXPECT_EQ(settings->GetBacksideIndex(golden), 1);
  EXPECT_EQ(golden->costItem(), SOLibrary::jade());
  EXPECT_EQ(golden->costAmount(), 200);

  int cardsPlayed = 49;
  // The reader is static state of TaskSO and holds a reference to cardsPlayed, so changing the
  // local changes the progress seen below. It is cleared before the local goes out of scope, since
  // a later call would otherwise read a dead variable. Other keys answer -1, which would fail the
  // check for 49.
  TaskSO::SetCounterReader([&](std::string_view key) { return key == "_cardsPlayed" ? cardsPlayed : -1; });
  EXPECT_EQ(golden->targetAmount(), 50);
  EXPECT_EQ(golden->progressAmount(), 49);
  EXPECT_FALSE(golden->IsRequirementMet());
  cardsPlayed = 50;
  EXPECT_TRUE(golden->IsRequirementMet());
  const auto description = golden->GetRequirementDescription();
  EXPECT_EQ(description.key(), "id_task_play_cards");
  EXPECT_FLOAT_EQ(description.amount(), 50.0f);
  // The standard back has no task and is always met.
  EXPECT_TRUE(standard->IsRequirementMet());
  EXPECT_TRUE(standard->GetRequirementDescription().key().empty());
  TaskSO::SetCounterReader(nullptr);
  // With no reader the progress falls back to 0, and the inverted requirement below is met because
  // of that.
  EXPECT_EQ(golden->progressAmount(), 0);

  CardBacksideSO inverted;
  const TaskSO* task = golden->taskRequirement();
  inverted.SetRequirement(task, true);
  EXPECT_TRUE(inverted.IsRequirementMet());  // 50 >= 0: a value that must come down to the target
}

TEST_F(ItemUse, MazeRewardsGrowWithTheFloor) {
  const MictlanSettingsSO* maze = SOLibrary::mictlanSettings();
  ASSERT_NE(maze, nullptr);
  EXPECT_FLOAT_EQ(maze->GetRewardMultiplier(1), 1.0f);
  EXPECT_FLOAT_EQ(maze->GetRewardMultiplier(11), 2.0f);
  // A steady 0.1 per floor fits the two values above but would give 10.9 here, so the 3.0 shows an
  // upper bound.
  EXPECT_FLOAT_EQ(maze->GetRewardMultiplier(100), 3.0f);

  RandomSource random(11);
  // Map keys are sorted, so begin() and rbegin() give the smallest and largest amounts drawn. The
  // fixed seed makes the 400 draws repeatable.
  std::map<int, int> floor1;
  std::map<int, int> floor11;
  for (int i = 0; i < 400; ++i) {
    const auto low = maze->GetEnemyRewards(1, random);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].objectName(), "Gold");
    ++floor1[low[0].amount()];
    ++floor11[maze->GetEnemyRewards(11, random)[0].amount()];
  }
  // 10 ... 15, then both ends doubled; both ends are drawn.
  EXPECT_EQ(floor1.begin()->first, 10);
  EXPECT_EQ(floor1.rbegin()->first, 15);
  EXPECT_EQ(floor11.begin()->first, 20);
  EXPECT_EQ(floor11.rbegin()->first, 30);

  // The kind of fragment depends on the floor: 7 still gives the common one, 8 already the rare
  // one.
  EXPECT_EQ(maze->GetBossOrTreasureFragment(7)->objectName(), "CommonFragment");
  EXPECT_EQ(maze->GetBossOrTreasureFragment(8)->objectName(), "RareFragment");
  EXPECT_EQ(maze->GetBossOrTreasureFragment(16)->objectName(), "LegendaryFragment");
  const auto boss = maze->GetBossRewards(8, random);
  ASSERT_EQ(boss.size(), 2u);
  EXPECT_EQ(boss[1].objectName(), "RareFragment");
  const auto superBoss = maze->GetSuperBossRewards(16, random);
  ASSERT_EQ(superBoss.size(), 3u);
  EXPECT_EQ(superBoss[1].objectName(), "LegendaryFragment");
  EXPECT_EQ(superBoss[2].objectName(), "Feathers");
  // Halves go to the even neighbour: 5 × 1.5 = 7.5 -> 8, 3 × 1.5 = 4.5 -> 4.
  EXPECT_EQ(MictlanSettingsSO::ScaledRandomAmount(5, 5, 1.5f, random), 8);
  EXPECT_EQ(MictlanSettingsSO::ScaledRandomAmount(3, 3, 1.5f, random), 4);

  const auto rankUp = MultiplayerSettingsSO::GetRankUpReward(4);
  ASSERT_EQ(rankUp.size(), 1u);
  EXPECT_EQ(rankUp[0].objectName(), "Obsidian");
  EXPECT_EQ(rankUp[0].amount(), 750);
  EXPECT_EQ(MultiplayerSettingsSO::GetRankUpReward(0)[0].amount(), 200);
}

TEST_F(ItemUse, GlobalSettingsResolveTheNewPlayersStart) {
  const auto* global = SOLibrary::globalSettings();
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->startingHero(), SOLibrary::GetHeroSO("Itzel"));
  EXPECT_NE(global->defaultEnemyConfig(), nullptr);
  const auto deck = global->GetStartingDeck();
  ASSERT_EQ(deck.size(), 20u);
  // The first card is checked as a resolved definition, the last, index 19 of 20, by its name.
  EXPECT_EQ(deck[0]->objectName(), "JaguarWarrior");
  EXPECT_EQ(global->GetStartingDeckCardSONames()[19], "SpikeTrap");
  ASSERT_EQ(global->startingItems().size(), 5u);
  // Pointers are compared: the item must refer to the library's own gold definition, not to an
  // equal copy.
  EXPECT_EQ(global->startingItems()[0].itemSO(), SOLibrary::gold());
  EXPECT_EQ(global->fullEnergyColor(), engine::Color::FromBytes(0xFF, 0xCC, 0x00));
  EXPECT_EQ(global->validDeckColor(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace vestrel::test

namespace vestrel {
namespace {

TEST(ItemRewardOfAnItem, IsResolvedAndSavesTheItemsName) {
  ItemSO gold;
  gold.SetObjectName("Gold");
  // The reward points at this very object without a separate resolving step, so the definition has
  // to outlive it.
  const ItemReward reward(gold, 25);
  EXPECT_EQ(reward.itemSO(), &gold);
  EXPECT_EQ(reward.itemSOName(), "Gold");
  EXPECT_EQ(reward.itemAmount(), 25);
  nlohmann::json json;
  to_json(json, reward);
  EXPECT_EQ(json, nlohmann::json::parse(R"({"_itemSO":"Gold","_itemAmount":25})"));
}

}  // namespace
}  // namespace vestrel
