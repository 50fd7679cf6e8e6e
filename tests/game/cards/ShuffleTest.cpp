/*
 * Checks the seeded and shared-source shuffles for their exact order, their number of random draws
 * and their fairness. Equal seeds must give equal orders and use up the same number of draws, or
 * two devices that share a seed would drift apart. Tests build numbered cards, shuffle them in
 * place and compare names; draws are counted against a twin generator. The sequence helpers are
 * held to the same repeatability and to their limits on empty or short input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/utilities/EnumerableExtension.h"
#include "game/utilities/RandomSource.h"
#include "game/cards/Utilities.h"

namespace vestrel {
namespace {

std::vector<CardData> NumberedCards(int count) {
  std::vector<CardData> cards;
  for (int i = 0; i < count; ++i) {
    cards.emplace_back("Card" + std::to_string(i), 1, -1);
  }
  return cards;
}

std::vector<std::string> Names(const std::vector<CardData>& cards) { return Utilities::CardDataToCardNames(&cards); }

// Counts the draws a generator has made, by comparing it with a twin.
int DrawsMade(RandomSource used, std::uint64_t seed) {
  RandomSource twin(seed);
  for (int n = 0; n < 1000; ++n) {
    // Drawing advances a generator, so the comparison draws from copies and leaves both states
    // alone. If the twin's next number equals the used one's after n steps, n draws were made; -1
    // means no match within 1000 steps.
    RandomSource probe = twin;
    if (probe.NextUInt() == RandomSource(used).NextUInt()) {
      return n;
    }
    twin.NextUInt();
  }
  return -1;
}

TEST(ShuffleTest, SeededShuffleGivesTheRecordedOrder) {
  auto cards = NumberedCards(8);
  RandomSource seeded(2024u);
  Utilities::ShuffleCards(cards, seeded);
  EXPECT_EQ(Names(cards),
            (std::vector<std::string>{"Card1", "Card4", "Card2", "Card7", "Card6", "Card0", "Card3", "Card5"}));
  // Exactly count - 1 draws, so both duel devices stay in step afterwards.
  EXPECT_EQ(DrawsMade(seeded, 2024u), 7);
}

TEST(ShuffleTest, SameSeedSameOrderAndEveryCardKept) {
  for (std::uint64_t seed : {1u, 77u, 123456u}) {
    auto a = NumberedCards(20);
    auto b = NumberedCards(20);
    RandomSource ra(seed);
    RandomSource rb(seed);
    Utilities::ShuffleCards(a, ra);
    Utilities::ShuffleCards(b, rb);
    EXPECT_EQ(a, b);
    // Both lists are sorted because twenty numbered names are not in text order: "Card10" comes
    // before "Card2". After sorting, a lost or doubled card shows as a difference.
    auto sorted = Names(a);
    auto expected = Names(NumberedCards(20));
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
  }
}

TEST(ShuffleTest, TinyListsDrawNothing) {
  RandomSource seeded(5u);
  std::vector<CardData> none;
  Utilities::ShuffleCards(none, seeded);
  auto one = NumberedCards(1);
  Utilities::ShuffleCards(one, seeded);
  EXPECT_EQ(Names(one), std::vector<std::string>{"Card0"});
  // With nothing to swap, the generator must still stand at its seed. A draw spent on an empty or
  // single-card list would shift all later results.
  EXPECT_EQ(DrawsMade(seeded, 5u), 0);
}

TEST(ShuffleTest, UnseededShuffleUsesTheSharedSource) {
  RandomSource scripted(2024u);
  // While scope lives, the shared source is the scripted generator. The seed matches the recorded
  // shuffle above, so the same order is expected. The generator is declared first and so outlives
  // the scope.
  RandomSource::ScopedShared scope(scripted);
  auto cards = NumberedCards(8);
  Utilities::ShuffleCards(cards);
  EXPECT_EQ(Names(cards),
            (std::vector<std::string>{"Card1", "Card4", "Card2", "Card7", "Card6", "Card0", "Card3", "Card5"}));
}

TEST(ShuffleTest, EveryPositionIsReachable) {
  // Fisher-Yates with k drawn in [0, n): each card lands at each place.
  RandomSource seeded(9u);
  // Keyed by card name and place, so four cards in four places give 16 possible pairs. One
  // generator runs through all rounds; reseeding it each time would repeat a single order.
  std::map<std::pair<std::string, int>, int> seen;
  for (int round = 0; round < 600; ++round) {
    auto cards = NumberedCards(4);
    Utilities::ShuffleCards(cards, seeded);
    for (int i = 0; i < 4; ++i) {
      ++seen[{cards[static_cast<std::size_t>(i)].objectName(), i}];
    }
  }
  EXPECT_EQ(seen.size(), 16u);
}

TEST(EnumerableExtensionTest, ShufflePicksAndEmptySequences) {
  const std::vector<int> numbers{1, 2, 3, 4, 5, 6};
  RandomSource first(3u);
  RandomSource second(3u);
  const auto a = EnumerableExtension::Shuffle(numbers, first);
  EXPECT_EQ(a, EnumerableExtension::Shuffle(numbers, second));
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), numbers.begin()));
  // Every call draws new keys.
  bool differs = false;
  // Six numbers have 720 orders, so one repeat by chance is possible. Ten tries make a false
  // failure practically impossible.
  for (int i = 0; i < 10 && !differs; ++i) {
    differs = EnumerableExtension::Shuffle(numbers, first) != a;
  }
  EXPECT_TRUE(differs);

  RandomSource random(4u);
  EXPECT_EQ(EnumerableExtension::PickRandom(numbers, 3, random).size(), 3u);
  // Asking for more than there is returns all six elements, and neither zero nor an empty source
  // is an error.
  EXPECT_EQ(EnumerableExtension::PickRandom(numbers, 10, random).size(), 6u);
  EXPECT_TRUE(EnumerableExtension::PickRandom(numbers, 0, random).empty());
  const auto one = EnumerableExtension::PickRandom(numbers, random);
  ASSERT_TRUE(one.has_value());
  EXPECT_GE(*one, 1);
  EXPECT_LE(*one, 6);
  EXPECT_FALSE(EnumerableExtension::PickRandom(std::vector<int>{}, random).has_value());
}

}  // namespace
}  // namespace vestrel
