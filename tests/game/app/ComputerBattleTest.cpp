#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/app/ComputerBattle.h"
#include "game/cards/CardData.h"
#include "game/cards/HeroSO.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/RandomSource.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {
namespace {

std::string Failures(const ComputerBattle::Result& result) {
  std::string text;
  for (const std::string& failure : result.failures) text += failure + "\n";
  return text + result.dump;
}

// Battles played by the computer on both sides over the shipped card set.
class ComputerBattleTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(resources));
  }
  void TearDown() override {
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
  }
  engine::Resources resources{VESTREL_ASSETS_DIR};
};

TEST_F(ComputerBattleTest, EveryShippedSetUpEndsWithOneResultAndNoBrokenRule) {
  // Under the harness's turn cap every shipped set-up comes to an ending, and to one only.
  for (auto setUp : {ComputerBattle::SetUp::Default, ComputerBattle::SetUp::HeroLess, ComputerBattle::SetUp::Ruins,
                     ComputerBattle::SetUp::BotFight}) {
    std::map<bool, int> wins;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(std::string(ComputerBattle::SetUpName(setUp)) + " seed " + std::to_string(seed));
      ComputerBattle::Options options;
      options.seed = seed;
      options.setUp = setUp;
      const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
      EXPECT_TRUE(result.passed()) << Failures(result);
      EXPECT_EQ(result.results, 1);
      EXPECT_GT(result.turns, 1);
      EXPECT_LE(result.turns, options.maxTurns);
      int results = 0;
      for (const std::string& line : result.eventLog) results += line.find(" wins |") != std::string::npos ? 1 : 0;
      EXPECT_EQ(results, 1);
      EXPECT_GT(result.playerCardsPlayed.size() + result.enemyCardsPlayed.size(), 0u);
      ++wins[result.playerWon];
    }
    if (setUp == ComputerBattle::SetUp::Default || setUp == ComputerBattle::SetUp::BotFight) {
      // Two heroes with like decks: neither side wins every time.
      EXPECT_GT(wins[true], 0) << ComputerBattle::SetUpName(setUp);
      EXPECT_GT(wins[false], 0) << ComputerBattle::SetUpName(setUp);
    }
  }
}

TEST_F(ComputerBattleTest, EqualSeedsPlayEqualBattles) {
  for (auto setUp : {ComputerBattle::SetUp::HeroLess, ComputerBattle::SetUp::Default}) {
    SCOPED_TRACE(ComputerBattle::SetUpName(setUp));
    ComputerBattle::Options options;
    options.seed = 42;
    options.setUp = setUp;
    options.maxTurns = 40;
    const ComputerBattle::Result first = ComputerBattle::Play(resources, options);
    const ComputerBattle::Result again = ComputerBattle::Play(resources, options);
    options.seed = 43;
    const ComputerBattle::Result other = ComputerBattle::Play(resources, options);
    ASSERT_GT(first.eventLog.size(), 10u);
    EXPECT_EQ(first.eventLog, again.eventLog);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_NE(first.eventLog, other.eventLog);
  }
}

TEST_F(ComputerBattleTest, SeededBattlesReportThePinnedEvents) {
  // The events of whole seeded battles over the shipped cards, as one hash over their lines: a
  // change here is a change of what the rules do or report (update only for a deliberate one).
  struct Case {
    ComputerBattle::SetUp setUp;
    std::uint64_t seed;
    std::uint64_t hash;
  };
  std::set<std::string> kinds;
  using S = ComputerBattle::SetUp;
  for (const Case& c : {Case{S::Default, 1, 0xa3d97e68af24e786ULL}, Case{S::Default, 4, 0xf53e1c2d177c73c8ULL},
                        Case{S::HeroLess, 1, 0x5d0b6d25a56e05dcULL}, Case{S::Ruins, 2, 0x4569bec6db2b09bcULL},
                        Case{S::BotFight, 3, 0x494285de54a435c1ULL}, Case{S::Mixed, 1, 0x176d056bc58ccbf4ULL},
                        Case{S::Mixed, 7, 0x7e2bf3529ce618b5ULL}}) {
    SCOPED_TRACE(fmt::format("{} seed {}", ComputerBattle::SetUpName(c.setUp), c.seed));
    ComputerBattle::Options options;
    options.seed = c.seed;
    options.setUp = c.setUp;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    ASSERT_TRUE(result.passed()) << Failures(result);
    ASSERT_FALSE(result.battleEvents.empty());
    std::uint64_t hash = BattleEvents::LINES_HASH_START;
    for (const std::string& line : result.battleEvents) {
      hash = BattleEvents::HashLine(hash, line);
      kinds.insert(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(hash, result.battleEventsHash);
    EXPECT_EQ(BattleState::HashText(result.battleEventsHash), BattleState::HashText(c.hash));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"damaged", "defeated", "died", "ended", "healed", "hero", "moved", "set", "turn"}));
}

TEST_F(ComputerBattleTest, MixedSetUpsDealValidDecksAndHeroesFromTheSeed) {
  using Deal = std::tuple<const HeroSO*, const HeroSO*, std::vector<std::string>, std::vector<std::string>>;
  const auto deal = [](std::uint64_t seed) {
    RandomSource seeded(seed);
    RandomSource::ScopedShared shared(seeded);
    CombatSettings::ResetStatics();
    std::string error;
    EXPECT_TRUE(ComputerBattle::Prepare(ComputerBattle::SetUp::Mixed, &error)) << error;
    const auto names = [](const CombatSettings::CardList& cards) {
      std::vector<std::string> list;
      if (cards) {
        for (const CardData& card : *cards) list.push_back(card.objectName());
      }
      return list;
    };
    return Deal{CombatSettings::playerHero(), CombatSettings::enemyHero(), names(CombatSettings::playerCards()),
                names(CombatSettings::enemyCards())};
  };
  std::set<std::string> cardsDealt;
  std::set<const HeroSO*> heroesDealt;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Deal first = deal(seed);
    EXPECT_EQ(first, deal(seed)) << "equal seeds deal alike";
    const auto& [playerHero, enemyHero, playerDeck, enemyDeck] = first;
    EXPECT_NE(playerHero, nullptr);
    EXPECT_NE(enemyHero, nullptr);
    heroesDealt.insert({playerHero, enemyHero});
    for (const std::vector<std::string>* deck : {&playerDeck, &enemyDeck}) {
      EXPECT_EQ(deck->size(), static_cast<std::size_t>(GameLimits::STANDARD_DECK_SIZE));
      std::map<std::string, int> copies;
      for (const std::string& name : *deck) {
        ++copies[name];
        cardsDealt.insert(name);
        EXPECT_TRUE(SOLibrary::IsPlayable(SOLibrary::GetCardSO(name))) << name;
      }
      for (const auto& [name, count] : copies) EXPECT_LE(count, GameLimits::MAX_DUPLICATES) << name;
    }
    EXPECT_NE(playerDeck, enemyDeck);
  }
  EXPECT_EQ(heroesDealt.size(), SOLibrary::GetAllHeroSOs().size());
  EXPECT_GT(cardsDealt.size(), SOLibrary::GetAllPlayableCardSOs().size() / 2) << "the decks draw on the whole set";
}

TEST_F(ComputerBattleTest, MixedBattlesPutEveryEffectKindToWorkAndBreakNoRule) {
  // The cap keeps the run short: battles that reach it are still checked up to there.
  constexpr int SEEDS = 200;
  ComputerBattle::Usage usage;
  int ended = 0;
  for (std::uint64_t seed = 1; seed <= SEEDS; ++seed) {
    SCOPED_TRACE("mixed seed " + std::to_string(seed));
    ComputerBattle::Options options;
    options.seed = seed;
    options.setUp = ComputerBattle::SetUp::Mixed;
    options.maxTurns = 30;
    options.keepEventLog = false;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    usage.Add(result.usage);
    EXPECT_LE(result.results, 1);
    for (const std::string& failure : result.failures) {
      EXPECT_EQ(failure.rfind("endless", 0), 0u) << failure << "\n" << result.dump;
    }
    ended += result.results;
  }
  // Every effect kind, target kind and hero trigger; the traits are not asked for, as one of them
  // (the uncontrollable guardian's) stands on no playable card.
  std::vector<std::string> unused;
  for (const std::string& kind : ComputerBattle::Unused(usage)) {
    if (kind.rfind("passive", 0) != 0) unused.push_back(kind);
  }
  EXPECT_TRUE(unused.empty()) << fmt::format("{}", fmt::join(unused, "\n"));
  EXPECT_GT(ended, 0) << "some battles end within the cap";
}

TEST_F(ComputerBattleTest, AHeadlessBattleBuildsNothingThatIsDrawn) {
  // Only the window's battle scene makes faces, pictures, texts and effects; the rules run on
  // the battle's own objects and wait out the motions on the clock.
  for (const ComputerBattle::SetUp setUp : {ComputerBattle::SetUp::Default, ComputerBattle::SetUp::HeroLess,
                                            ComputerBattle::SetUp::Ruins, ComputerBattle::SetUp::Mixed}) {
    SCOPED_TRACE(ComputerBattle::SetUpName(setUp));
    ComputerBattle::Options options;
    options.seed = 2;
    options.setUp = setUp;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    EXPECT_TRUE(result.passed()) << Failures(result);
    EXPECT_EQ(result.drawnPieces, 0U);
    // The piles are plain lists: the only card views are each side's five board slots (three
    // creatures, the counter, the spell) and its hand places, all made once at set-up.
    EXPECT_EQ(result.pileObjects, 0U);
    EXPECT_EQ(result.cardViews, 2U * (Field::CREATURE_SLOTS + 2 + BattleSceneBuilder::HAND_SLOTS));
  }
}

TEST_F(ComputerBattleTest, MixedBattlesThatStoodStillComeToAnEnd) {
  // Fliers facing melee creatures and agile ones facing ranged, with full hands and boards: no
  // useful move is left to either side, so the computer makes one that is merely possible
  // (107821, 100035); or both keep making useful moves that never reach a hero, so after a long
  // stretch without a hit they play out their hands first and save energy for a card that waits
  // on it (the rest); a creature waiting for energy while its board is full is no card to save
  // for, since the board would still refuse it (6550). After a longer stretch still, a side leaves
  // out the attacks that can only miss and draws with that energy until a card that can hurt
  // comes: a flier the other side's melee creatures cannot touch (29), three fliers before an
  // agile monkey (4521), three agile monkeys before three fliers (101438), and 508711.
  for (const std::uint64_t seed : {107821u, 100035u, 1522u, 8274u, 101487u, 108658u, 6550u, 29u, 4521u, 101438u, 508711u}) {
    SCOPED_TRACE("mixed seed " + std::to_string(seed));
    ComputerBattle::Options options;
    options.seed = seed;
    options.setUp = ComputerBattle::SetUp::Mixed;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    EXPECT_TRUE(result.passed()) << Failures(result);
    EXPECT_EQ(result.results, 1);
    EXPECT_FALSE(result.surrendered) << "a stand-off that breaks ends with a hero or a board beaten";
  }
}

TEST_F(ComputerBattleTest, LockedMixedBattlesEndByAComputerGivingUp) {
  // Boards no legal move can change (fliers against agile melee creatures on both sides, the cards
  // that could hurt behind full hands: 304595, 700693, 707049, 903653), or that change only one
  // way round and never reach a result within the cap (603186, 709387): a side that has gone
  // TURNS_WITHOUT_NEW_LOW_BEFORE_GIVING_UP turns without either hero's life falling below its
  // lowest surrenders, and the other side wins.
  for (const std::uint64_t seed : {304595u, 700693u, 707049u, 903653u, 603186u, 709387u}) {
    SCOPED_TRACE("mixed seed " + std::to_string(seed));
    ComputerBattle::Options options;
    options.seed = seed;
    options.setUp = ComputerBattle::SetUp::Mixed;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    EXPECT_TRUE(result.passed()) << Failures(result);
    EXPECT_EQ(result.results, 1);
    EXPECT_TRUE(result.surrendered);
    EXPECT_LE(result.turns, options.maxTurns);
    // The loser gives up, and the other side's win follows at once.
    const auto gaveUp = std::find_if(result.eventLog.begin(), result.eventLog.end(),
                                     [](const std::string& line) { return line.find(" give up |") != std::string::npos; });
    ASSERT_NE(gaveUp, result.eventLog.end());
    ASSERT_NE(gaveUp + 1, result.eventLog.end());
    EXPECT_NE(gaveUp->find(result.playerWon ? "enemy give up" : "player give up"), std::string::npos) << *gaveUp;
    EXPECT_NE((gaveUp + 1)->find(result.playerWon ? "player wins" : "enemy wins"), std::string::npos) << *(gaveUp + 1);
  }
}

// Hero against hero on the small test library, where battles are short: each one ends, once.
class ComputerBattleOnTestCardsTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot())); }
  void TearDown() override {
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
  }
  engine::Resources resources{MinimalContentRoot()};
};

TEST_F(ComputerBattleOnTestCardsTest, EveryBattleEndsWithExactlyOneResult) {
  const auto deck = [] {
    auto cards = std::make_shared<std::vector<CardData>>();
    for (const char* name : {"JaguarWarrior", "EagleScout", "Firebolt", "MirrorVeil", "JaguarWarrior", "StoneGolem",
                             "EagleScout", "Firebolt", "SunSerpent", "JaguarWarrior", "SpikeTrap", "IceShard"}) {
      cards->emplace_back(name, 1, -1);
    }
    return cards;
  };
  std::map<bool, int> wins;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CombatSettings::ResetStatics();
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO("Citlali"), 1, deck(),
                        CombatSettings::Opponent{SOLibrary::GetHeroSO("Itzel"), 1, deck()}, BackgroundType::Jungle, 0, 0);
    ComputerBattle::Options options;
    options.seed = seed;
    options.setUp = ComputerBattle::SetUp::Given;
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    EXPECT_TRUE(result.passed()) << Failures(result);
    EXPECT_EQ(result.results, 1);
    ++wins[result.playerWon];
  }
  // Mirror decks: both sides win some.
  EXPECT_GT(wins[true], 0);
  EXPECT_GT(wins[false], 0);
}

}  // namespace
}  // namespace vestrel::test
