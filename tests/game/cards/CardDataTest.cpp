/*
 * Builds CardData from loose values, a lean card, a duel record, a fixed level, player progress
 * and a battle record, and checks the name, level and effect index that come out. Cards are looked
 * up by name in the content that the shared fixture supplies. The sources differ mainly in how
 * they treat the level: some pass it through, others cap or replace it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/LeanCardData.h"
#include "game/support/RecordsContent.h"

namespace vestrel {
namespace {

class CardDataTest : public test::RecordsContent {};

TEST_F(CardDataTest, ValueConstructors) {
  const CardData plain("Warrior", 3, 7);
  EXPECT_EQ(plain.objectName(), "Warrior");
  EXPECT_EQ(plain.level(), 3);
  EXPECT_EQ(plain.effectMaterialIndex(), 7);
  EXPECT_EQ(plain.cardSO(), &Card("Warrior"));
  // An unknown name still makes a CardData; only the lookup yields null, so a caller has to check
  // cardSO() before using it.
  EXPECT_EQ(CardData("NoSuchCard", 1, -1).cardSO(), nullptr);

  const CardData fresh;
  EXPECT_EQ(fresh.level(), 1);
  EXPECT_EQ(fresh.effectMaterialIndex(), -1);

  EXPECT_EQ(CardData(LeanCardData("Lich", 4, 2)), CardData("Lich", 4, 2));
}

TEST_F(CardDataTest, DuelRecordsWidenWithTheirSign) {
  struct Case {
    std::int16_t level;
    std::int16_t effect;
  };
  // The negative values prove sign extension: read as unsigned 16 bits, -1 would widen to 65535.
  // Level -2 stays -2, so this constructor does not clamp.
  for (const Case c : {Case{1, -1}, Case{5, 15}, Case{INT16_MAX, INT16_MIN}, Case{-2, 0}}) {
    const CardData card(CombatNetworkData::CardNetwordData{"Bat", c.level, c.effect});
    EXPECT_EQ(card.objectName(), "Bat");
    EXPECT_EQ(card.level(), static_cast<int>(c.level));
    EXPECT_EQ(card.effectMaterialIndex(), static_cast<int>(c.effect));
  }
}

TEST_F(CardDataTest, FixedLevelsAreCapped) {
  struct Case {
    const char* card;
    int fixedLevel;
    int expected;
  };
  const Case cases[] = {
      {"Warrior", 12, 10},                                          // creatures go up to 10 on opponents' cards
      {"Warrior", 7, 7},   {"Warrior", 3, 3}, {"Fireball", 12, 5},  // a spell stops at its skill's maxLevel
      {"Fireball", 4, 4},  {"Conjure", 3, 1}, {"Ambush", 9, 5},
  };
  for (const auto& c : cases) {
    const CardData card(Card(c.card), c.fixedLevel);
    EXPECT_EQ(card.level(), c.expected) << c.card << " at " << c.fixedLevel;
    EXPECT_EQ(card.effectMaterialIndex(), -1);
    EXPECT_EQ(card.objectName(), c.card);
  }
}

TEST_F(CardDataTest, FromTheProgressAndFromBattleRecords) {
  // A card the player does not own shows at its maxLevel.
  EXPECT_EQ(CardData::FromProgress(Card("Warrior"), 0, -1), CardData("Warrior", 5, -1));
  // Progress level 0 is replaced by the card's maximum, here 1, while the effect index 3 passes
  // through unchanged.
  EXPECT_EQ(CardData::FromProgress(Card("Conjure"), 0, 3), CardData("Conjure", 1, 3));
  EXPECT_EQ(CardData::FromProgress(Card("Warrior"), 2, 4), CardData("Warrior", 2, 4));

  CardBattleData battle(CardData("Lich", 3, 6));
  // Damage belongs to the battle record alone, so converting back gives the card as it was before
  // the hit.
  battle.TakeDamage(2);
  EXPECT_EQ(CardData(battle), CardData("Lich", 3, 6));
}

}  // namespace
}  // namespace vestrel
