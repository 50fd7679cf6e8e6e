/*
 * Tests the deck and card helpers: power, opponent levels, sorting, random cards and whole random
 * decks, conversions, rolls and positions. Most tests look up card definitions by name from the
 * records fixture and pass lists of pointers to them, so card identity is pointer identity.
 * Helpers that draw take numbers from the shared random source, which each such test replaces with
 * a seeded one for its own scope. Some tests call SOLibrary::Reset as their last step, to see how
 * a helper behaves without content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/cards/CardSO.h"
#include "game/general/SOLibrary.h"
#include "game/cards/Utilities.h"
#include "game/support/RecordsContent.h"

namespace vestrel {
namespace {

class UtilitiesTest : public test::RecordsContent {
protected:
  // Turns names into pointers to the fixture's definitions. The same name gives the same pointer
  // each time, which the comparisons and the counting of copies rely on.
  static std::vector<const CardSO*> Cards(std::initializer_list<const char*> names) {
    std::vector<const CardSO*> cards;
    for (const char* name : names) {
      cards.push_back(&Card(name));
    }
    return cards;
  }
  static std::vector<int> Levels(const std::vector<CardData>& cards) {
    std::vector<int> levels;
    for (const auto& card : cards) {
      levels.push_back(card.level());
    }
    return levels;
  }
};

TEST_F(UtilitiesTest, DeckPower) {
  // A bare nullptr would fit the pointer overloads for both list types, so the cast picks one.
  // Null and empty decks give 0, although the power is otherwise divided by the number of cards.
  EXPECT_EQ(Utilities::GetPower(static_cast<const std::vector<CardData>*>(nullptr)), 0);
  EXPECT_EQ(Utilities::GetPower(std::vector<CardData>{}), 0);
  EXPECT_EQ(Utilities::GetPower(std::vector<CardData>{{"Slayer", 3, -1}}), 22);  // 22.5 to even
  EXPECT_EQ(Utilities::GetPower(std::vector<CardData>{{"Slayer", 1, -1}}), 8);   // 7.5 to even
  EXPECT_EQ(Utilities::GetPower(std::vector<CardData>(20, CardData("Warrior", 1, -1))), 100);
  // The sum of the levels times 5 is multiplied by the sum of the weights and divided by the
  // number of cards. Twenty Lich at level 5 with weight 2 give 500 × 40 / 20 = 1000.
  EXPECT_EQ(Utilities::GetPower(std::vector<CardData>(20, CardData("Lich", 5, -1))), 1000);
  // (1 + 5) × 5 = 30; weights 1 + 2 = 3; 90 / 2 = 45.
  EXPECT_EQ(Utilities::GetPower(std::vector<CardData>{{"Warrior", 1, -1}, {"Lich", 5, -1}}), 45);

  EXPECT_EQ(Utilities::GetPower(static_cast<const std::vector<const CardSO*>*>(nullptr)), 0);
  // Definitions carry no level, so this overload is 5 times the sum of the weights: 1.5 + 2 + 1 =
  // 4.5 gives 22.5, which rounds to the even 22. It is not divided by the card count.
  EXPECT_EQ(Utilities::GetPower(Cards({"Slayer", "Lich", "Warrior"})), 22);  // 5 × 4.5
  EXPECT_EQ(Utilities::GetPower(Cards({"Slayer"})), 8);                      // 7.5
  EXPECT_EQ(Utilities::GetPower(Cards({"Lich", "Lich"})), 20);
}

TEST_F(UtilitiesTest, OpponentCardLevelsByDifficulty) {
  const auto five = Cards({"Warrior", "Slayer", "Bat", "Lich", "Mage"});
  struct Case {
    float difficulty;
    int cap;
    std::vector<int> levels;
  };
  // The mean of the expected levels follows 1 + difficulty / 25: 60 gives 3.4, which is 17 levels
  // over five cards, and 10 gives 1.4, or 7 levels. Difficulties below 0 and NaN end at level 1,
  // those above 225 at level 10.
  const Case cases[] = {
      {60.0f, 10, {4, 3, 3, 4, 3}},       {0.0f, 10, {1, 1, 1, 1, 1}},          {-40.0f, 10, {1, 1, 1, 1, 1}},
      {225.0f, 10, {10, 10, 10, 10, 10}}, {300.0f, 10, {10, 10, 10, 10, 10}},  // acts as 225
      {60.0f, 3, {3, 3, 3, 3, 3}},                                             // d = 2 is the top step: no +2
      {10.0f, 10, {2, 1, 1, 2, 1}},       {std::nanf(""), 10, {1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Levels(Utilities::GetCards(five, c.difficulty, c.cap)), c.levels) << "difficulty " << c.difficulty;
  }

  // Adjacent copies share a level; a card with maxLevel 1 stays at 1 and leaves the mean alone.
  const auto withCopies = Cards({"Warrior", "Warrior", "Conjure", "Slayer", "Warrior"});
  const auto levels = Levels(Utilities::GetCards(withCopies, 60.0f, 10));
  EXPECT_EQ(levels, (std::vector<int>{4, 4, 1, 3, 3}));
  // Spells are capped at their maxLevel in the record.
  EXPECT_EQ(Levels(Utilities::GetCards(Cards({"Fireball"}), 225.0f, 10)), std::vector<int>{5});
  EXPECT_TRUE(Utilities::GetCards({}, 60.0f, 10).empty());
}

TEST_F(UtilitiesTest, MaxLevelCards) {
  const std::vector<CardData> cards{{"Warrior", 2, 3}, {"Fireball", 1, 1}, {"Conjure", 1, -1}};
  // Each card rises to the highest level of its definition, and its effect material goes back to
  // -1 whatever it was: Warrior at level 2 with material 3 becomes level 5 with -1.
  EXPECT_EQ(Utilities::GetMaxLevelCards(cards),
            (std::vector<CardData>{{"Warrior", 5, -1}, {"Fireball", 5, -1}, {"Conjure", 1, -1}}));
}

TEST_F(UtilitiesTest, SortDeckGroupsKindsAlphabetically) {
  // A null deck is accepted and left alone.
  Utilities::SortDeck(nullptr);
  auto deck = Cards({"Snare", "Fireball", "Warrior", "Ambush", "Bat", "Dud", "Warrior", "Lich"});
  // Creatures come first, then spells, then counters, each group in alphabetical order. Both
  // Warriors are kept and end up side by side.
  Utilities::SortDeck(&deck);
  std::vector<std::string> names;
  for (const CardSO* card : deck) {
    names.push_back(card->objectName());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Bat", "Lich", "Warrior", "Warrior", "Dud", "Fireball", "Ambush", "Snare"}));

  // Letters are compared without regard to case first; by character code "Banana" would come
  // before "apple". Only a tie looks at case, with lower case first. Equal words must give false,
  // as std::sort requires of a comparison.
  EXPECT_TRUE(Utilities::AlphabeticalLess("apple", "Banana"));
  EXPECT_FALSE(Utilities::AlphabeticalLess("Banana", "apple"));
  EXPECT_TRUE(Utilities::AlphabeticalLess("ab", "abc"));
  EXPECT_TRUE(Utilities::AlphabeticalLess("abc", "Abc"));
  EXPECT_FALSE(Utilities::AlphabeticalLess("Abc", "Abc"));
}

TEST_F(UtilitiesTest, RandomCardOfRarityDrawsOnlyPlayableCards) {
  RandomSource seeded(11u);
  RandomSource::ScopedShared scope(seeded);
  // The sets collect every name drawn, so comparing them at the end shows both that each playable
  // card can come up and that no other card does.
  std::set<std::string> legendary;
  std::set<std::string> rare;
  for (int i = 0; i < 100; ++i) {
    legendary.insert(Utilities::GetRandomCardOfRarity(Rarity::Legendary)->objectName());
    const CardSO* card = Utilities::GetRandomCardOfRarity(Rarity::Rare);
    EXPECT_EQ(card->rarity(), Rarity::Rare);
    rare.insert(card->objectName());
  }
  // The unplayable legendary Ghost is found by name but never drawn.
  EXPECT_EQ(legendary, (std::set<std::string>{"ExecutionersMark", "JadeBlessing", "Lich", "SunSerpent"}));
  EXPECT_NE(SOLibrary::GetCardSO("Ghost"), nullptr);
  EXPECT_EQ(rare,
            (std::set<std::string>{"Fireball", "LuckyDraw", "Mage", "MirrorVeil", "Slayer", "Snare", "StoneGolem"}));

  // Done last, since it empties the library that the cards came from. With nothing to draw from,
  // the result is null.
  SOLibrary::Reset();
  EXPECT_EQ(Utilities::GetRandomCardOfRarity(Rarity::Common), nullptr);
}

// The make-up of a deck, as filled in by Count.
struct DeckCounts {
  int creatures = 0;
  int spells = 0;
  int counters = 0;
  int mostCopies = 0;
};

DeckCounts Count(const std::vector<const CardSO*>& deck) {
  DeckCounts counts;
  std::map<const CardSO*, int> copies;
  for (const CardSO* card : deck) {
    switch (card->cardType()) {
      case CardType::Creature:
        ++counts.creatures;
        break;
      case CardType::Spell:
        ++counts.spells;
        break;
      // Whatever is neither creature nor spell is counted as a counter.
      default:
        ++counts.counters;
    }
    // A new map entry starts at 0, so the increment gives the copies seen so far. Copies are told
    // apart by address, which works because equal names share one definition.
    counts.mostCopies = std::max(counts.mostCopies, ++copies[card]);
  }
  return counts;
}

TEST_F(UtilitiesTest, RandomDecksFollowTheShape) {
  const auto everyone = [](const std::string&) { return true; };
  // Forty seeds, each with its own shared source, so a failure names a seed that reproduces the
  // same deck.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    RandomSource seeded(seed);
    RandomSource::ScopedShared scope(seeded);
    const auto deck = Utilities::GetRandomCards(false, nullptr, everyone);
    ASSERT_EQ(deck.size(), 20u) << "seed " << seed;
    const auto counts = Count(deck);
    // With 20 cards in all, these ranges leave between 5 and 9 places for spells.
    EXPECT_GE(counts.creatures, 8) << "seed " << seed;
    EXPECT_LE(counts.creatures, 10) << "seed " << seed;
    EXPECT_GE(counts.counters, 3) << "seed " << seed;
    EXPECT_LE(counts.counters, 5) << "seed " << seed;
    EXPECT_LE(counts.mostCopies, 3) << "seed " << seed;
    EXPECT_EQ(std::count(deck.begin(), deck.end(), SOLibrary::GetCardSO("Ghost")), 0);
  }
}

TEST_F(UtilitiesTest, RandomDecksKeepTheIncludedCards) {
  const auto everyone = [](const std::string&) { return true; };
  RandomSource seeded(3u);
  RandomSource::ScopedShared scope(seeded);

  std::vector<const CardSO*> full;
  for (int i = 0; i < 20; ++i) {
    full.push_back(&Card(i % 2 == 0 ? "Warrior" : "Dud"));
  }
  // An included list that already has 20 cards comes back unchanged. Its ten copies of each card
  // show that the limit of three applies to drawn cards only.
  EXPECT_EQ(Utilities::GetRandomCards(false, &full, everyone), full);

  // Ten creatures included: no new creature is drawn.
  const auto tenCreatures =
      Cards({"Warrior", "Warrior", "Bat", "Bat", "Lich", "Lich", "Mage", "Mage", "Hexed", "Hexed"});
  for (int round = 0; round < 10; ++round) {
    const auto deck = Utilities::GetRandomCards(false, &tenCreatures, everyone);
    // The size has to be checked first, because std::equal reads ten cards from the deck. The
    // included cards must stand at the front in their old order.
    ASSERT_GE(deck.size(), 10u);
    EXPECT_TRUE(std::equal(tenCreatures.begin(), tenCreatures.end(), deck.begin()));
    EXPECT_EQ(Count(deck).creatures, 10);
  }
}

TEST_F(UtilitiesTest, RandomDecksEndWhenTooFewCardsAreEligible) {
  // Only one creature, one spell and one counter unlocked: the draw must end, with at most three
  // copies of each.
  const auto fewUnlocked = [](const std::string& name) {
    return name == "Warrior" || name == "Dud" || name == "Snare";
  };
  RandomSource seeded(8u);
  RandomSource::ScopedShared scope(seeded);
  const auto deck = Utilities::GetRandomCards(true, nullptr, fewUnlocked);
  // Three eligible cards with at most three copies each make 9, so the deck stays short of 20
  // instead of searching forever.
  EXPECT_EQ(deck.size(), 9u);
  EXPECT_EQ(Count(deck).mostCopies, 3);
  for (const CardSO* card : deck) {
    EXPECT_TRUE(fewUnlocked(card->objectName()));
  }

  // An empty library gives an empty deck, even though the predicate would accept three names.
  SOLibrary::Reset();
  EXPECT_TRUE(Utilities::GetRandomCards(false, nullptr, fewUnlocked).empty());
}

TEST_F(UtilitiesTest, NameConversionsAndCounts) {
  EXPECT_TRUE(Utilities::CardNamesToCardData(nullptr, {}).empty());
  const std::vector<std::string> names{"Warrior", "NoSuchCard", "Fireball"};
  const auto progress = [](const CardSO& card) {
    return CardData::FromProgress(card, card.objectName() == "Warrior" ? 2 : 0, 1);
  };
  // The unknown name is dropped without a gap. The progress function passes level 0 for Fireball,
  // which comes back as 5, its highest level.
  EXPECT_EQ(Utilities::CardNamesToCardData(&names, progress),
            (std::vector<CardData>{{"Warrior", 2, 1}, {"Fireball", 5, 1}}));
  EXPECT_TRUE(Utilities::CardDataToCardNames(nullptr).empty());

  const auto deck = Cards({"Warrior", "Bat", "Warrior"});
  EXPECT_EQ(Utilities::GetAmountOfCardsInList(Card("Warrior"), &deck), 2);
  EXPECT_EQ(Utilities::GetAmountOfCardsInList(Card("Lich"), &deck), 0);
  EXPECT_EQ(Utilities::GetAmountOfCardsInList(Card("Warrior"), nullptr), 0);

  const std::vector<int> list{1, 2, 3};
  EXPECT_EQ(Utilities::GetTrueListCount(&list), 3);
  // A null pointer has no element type, so the cast supplies the one the helper needs. Null lists
  // and empty optionals count as 0.
  EXPECT_EQ(Utilities::GetTrueListCount(static_cast<const std::vector<int>*>(nullptr)), 0);
  EXPECT_EQ(Utilities::GetTrueArrayCount(std::optional<std::vector<int>>{}), 0);
  EXPECT_EQ(Utilities::ToArrayOrNull(&list), std::optional<std::vector<int>>(list));
  EXPECT_FALSE(Utilities::ToArrayOrNull(static_cast<const std::vector<int>*>(nullptr)).has_value());
}

TEST(UtilitiesRollTest, RollsStayInTheirRanges) {
  RandomSource seeded(17u);
  RandomSource::ScopedShared scope(seeded);
  int heads = 0;
  std::set<int> sides;
  for (int i = 0; i < 2000; ++i) {
    // A die with one side can only give 1, which shows that the range starts at 1 and includes the
    // upper end.
    EXPECT_EQ(Utilities::GetRandomPositiveRoll(1), 1);
    const int roll = Utilities::GetRandomPositiveRoll(6);
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 6);
    sides.insert(roll);
    const float percent = Utilities::GetRandomRoll();
    ASSERT_GE(percent, 0.0f);
    ASSERT_LE(percent, 100.0f);
    heads += Utilities::GetCoinFlip() ? 1 : 0;
  }
  EXPECT_EQ(sides.size(), 6u);
  // 2000 fair flips average 1000 heads with a standard deviation of about 22, so the margin of 150
  // is wide. The fixed seed makes the result repeatable anyway.
  EXPECT_GT(heads, 850);
  EXPECT_LT(heads, 1150);
}

TEST(UtilitiesGeometryTest, CentreOfPositionsAndDesktop) {
  // An empty list gives the zero vector; there is no count to divide by.
  EXPECT_EQ(Utilities::GetCenterPosition(std::vector<engine::Vector3>{}), engine::Vector3::Zero());
  // The centre is the mean of each axis on its own: (0 + 2) / 2 = 1, (0 + 4) / 2 = 2 and (0 + 6) /
  // 2 = 3.
  const engine::Vector3 centre = Utilities::GetCenterPosition(std::vector<engine::Vector3>{{0, 0, 0}, {2, 4, 6}});
  EXPECT_FLOAT_EQ(centre.x, 1.0f);
  EXPECT_FLOAT_EQ(centre.y, 2.0f);
  EXPECT_FLOAT_EQ(centre.z, 3.0f);
  EXPECT_TRUE(Utilities::IsPCVersion());
}

}  // namespace
}  // namespace vestrel
