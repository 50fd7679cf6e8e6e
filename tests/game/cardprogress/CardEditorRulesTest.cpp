/*
 * Checks the card editor's rules for upgrading a card, filling missing copies with souls, and
 * buying and choosing effects. Evaluate reports what a card needs and whether it can be upgraded,
 * while UpgradeCard, AddSouls, BuyEffect and SelectEffect act on the record or return the reason
 * for refusing. The tests write the card's record straight into the player's data and set the item
 * amounts with Give and Empty, often one short of the price first, so that the exact limit is
 * tested.
 */
#include <gtest/gtest.h>

#include "game/cardprogress/CardEditorRules.h"
#include "game/cards/CardSO.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/PlayerData.h"

namespace vestrel {
namespace {

using Refusal = CardEditorRules::Refusal;

class CardEditorRulesTest : public test::EstablishmentsTest {
protected:
  static CardProgressData& Progress(const std::string& name) {
    CardProgressData* progress = SaveMaster::playerData().GetCardProgressData(name);
    EXPECT_NE(progress, nullptr) << name;
    // A reference has to be returned even when the card is missing, and ASSERT cannot be used in a
    // function that returns a value. The shared empty record lets the test go on after the failure
    // is noted.
    static CardProgressData none;
    return progress != nullptr ? *progress : none;
  }
  // A card at `level` with `copies` gathered.
  static CardProgressData& CardAt(const std::string& name, int level, int copies) {
    CardProgressData& progress = Progress(name);
    // Overwrites the stored record in place, so the returned reference is the player's own card
    // and later lookups by name see the same values. Index -1 selects the plain artwork, and the
    // empty list means no effect is owned.
    progress = CardProgressData(name, level, copies, -1, {});
    return progress;
  }
  static int Exp() { return SaveMaster::playerData().heroExp(); }
};

TEST_F(CardEditorRulesTest, EachLevelTakesItsCopiesAndGoldByTheCurrentLevel) {
  // Current level, copies, gold: the table at both ends and between.
  const std::tuple<int, int, int> steps[] = {{1, 1, 100}, {2, 3, 300}, {3, 5, 500}, {4, 8, 800}};
  // Set up once: every pass raises the card by one level, so the rows must stay in ascending
  // order.
  CardAt("Warrior", 1, 0);
  const int perLevel = SOLibrary::globalSettings()->expGainedPerCardLevel();
  for (const auto& [level, copies, gold] : steps) {
    SCOPED_TRACE(testing::Message() << "from level " << level);
    CardProgressData& card = Progress("Warrior");
    ASSERT_EQ(card.level(), level);
    Empty("Gold");
    // One gold short with the copies complete, so gold is the sole reason for the refusal.
    Give("Gold", gold - 1);
    card.AddCopiesOwned(copies);
    auto state = CardEditorRules::Evaluate(card);
    EXPECT_EQ(state.copiesNeeded, copies);
    EXPECT_EQ(state.goldNeeded, gold);
    EXPECT_TRUE(state.copiesMet);
    EXPECT_FALSE(state.goldMet);
    EXPECT_FALSE(state.canUpgrade);
    EXPECT_EQ(CardEditorRules::UpgradeCard(card), Refusal::NotEnoughGold);
    EXPECT_EQ(card.level(), level);
    Give("Gold", 1);
    const int exp = Exp();
    ASSERT_EQ(CardEditorRules::UpgradeCard(card), Refusal::None);
    EXPECT_EQ(card.level(), level + 1);
    EXPECT_EQ(card.copiesOwned(), 0);
    EXPECT_EQ(Owned("Gold"), 0);
    // The hero may level up on the way, which takes experience away again.
    if (SaveMaster::playerData().heroLevel() == 1) {
      // The experience grows with the level left behind: going from level 3 to 4 gives three times
      // the amount per level.
      EXPECT_EQ(Exp() - exp, level * perLevel);
    }
  }
  CardProgressData& top = Progress("Warrior");
  Give("Gold", 10000);
  // Gold and copies are plentiful here, so the refusal can come from the level limit alone.
  top.AddCopiesOwned(20);
  const auto state = CardEditorRules::Evaluate(top);
  EXPECT_TRUE(state.atMaximum) << "level 5 is the editor's top";
  EXPECT_EQ(state.goldNeeded, 0);
  EXPECT_EQ(state.maxSoulsToBeAdded, 0);
  EXPECT_EQ(CardEditorRules::UpgradeCard(top), Refusal::AtMaximum);
  EXPECT_EQ(top.level(), 5);
}

TEST_F(CardEditorRulesTest, ALockedCardOrOneAtItsOwnMaximumIsNotUpgraded) {
  CardProgressData& locked = CardAt("Sapling", 0, 0);
  Give("Gold", 1000);
  EXPECT_FALSE(CardEditorRules::Evaluate(locked).canUpgrade);
  EXPECT_EQ(CardEditorRules::UpgradeCard(locked), Refusal::NotEnoughCopies);
  EXPECT_EQ(locked.level(), 0);

  const CardSO* spell = SOLibrary::GetCardSO("Conjure");
  ASSERT_NE(spell, nullptr);
  CardProgressData& atTop = CardAt("Conjure", spell->maxLevel(), 10);
  EXPECT_TRUE(CardEditorRules::Evaluate(atTop).atMaximum);
  EXPECT_EQ(CardEditorRules::UpgradeCard(atTop), Refusal::AtMaximum);
}

TEST_F(CardEditorRulesTest, SoulsOfTheCardsRarityFillTheMissingCopiesOnly) {
  CardProgressData& mage = CardAt("Mage", 4, 5);  // a rare card
  Give("RareSoul", 2);
  Give("CommonSoul", 50);
  auto state = CardEditorRules::Evaluate(mage);
  // Level 4 needs 8 copies and 5 are there, so 3 are missing; two rare souls cover two of them.
  // The 50 common souls do not count for a rare card.
  EXPECT_EQ(state.copiesNeeded, 8);
  EXPECT_EQ(state.maxSoulsToBeAdded, 2) << "limited by the rare souls owned";
  // Asking for more than the maximum, or for none, is refused as a whole, and the two souls stay
  // for the next call.
  EXPECT_EQ(CardEditorRules::AddSouls(mage, 3), Refusal::NotEnoughSouls);
  EXPECT_EQ(CardEditorRules::AddSouls(mage, 0), Refusal::NotEnoughSouls);
  ASSERT_EQ(CardEditorRules::AddSouls(mage, 2), Refusal::None);
  EXPECT_EQ(mage.copiesOwned(), 7);
  EXPECT_EQ(Owned("RareSoul"), 0);
  EXPECT_EQ(Owned("CommonSoul"), 50);
  EXPECT_EQ(CardEditorRules::Evaluate(mage).maxSoulsToBeAdded, 0);

  Give("RareSoul", 10);
  EXPECT_EQ(CardEditorRules::Evaluate(mage).maxSoulsToBeAdded, 1) << "one copy is still missing";
  mage.AddCopiesOwned(1);
  EXPECT_EQ(CardEditorRules::Evaluate(mage).maxSoulsToBeAdded, 0) << "the need is covered";
}

TEST_F(CardEditorRulesTest, EffectsAreBoughtWithFeathersAndChosenOnlyWhenOwned) {
  CardProgressData& card = CardAt("Warrior", 1, 0);
  EXPECT_TRUE(card.GetIsEffectPurchased(-1));
  EXPECT_EQ(CardEditorRules::SelectEffect(card, -1), Refusal::None) << "the plain artwork is free";
  EXPECT_EQ(CardEditorRules::SelectEffect(card, 1), Refusal::NotOwned);
  Empty("Feathers");
  const int price = SOLibrary::vestrelCardSettings()->cardEffectPrice();
  Give("Feathers", price - 1);
  EXPECT_EQ(CardEditorRules::BuyEffect(card, 1), Refusal::NotEnoughFeathers);
  EXPECT_FALSE(card.GetIsEffectPurchased(1));
  Give("Feathers", 1);
  ASSERT_EQ(CardEditorRules::BuyEffect(card, 1), Refusal::None);
  EXPECT_EQ(Owned("Feathers"), 0);
  EXPECT_TRUE(card.GetIsEffectPurchased(1));
  EXPECT_EQ(card.selectedEffectMaterialIndex(), -1) << "buying does not choose";
  EXPECT_EQ(CardEditorRules::SelectEffect(card, 1), Refusal::None);
  EXPECT_EQ(card.selectedEffectMaterialIndex(), 1);
  // No feathers are left at this point, so the answer shows that the effect index is checked
  // before the price.
  EXPECT_EQ(CardEditorRules::BuyEffect(card, 16), Refusal::NoSuchEffect);
}

}  // namespace
}  // namespace vestrel
