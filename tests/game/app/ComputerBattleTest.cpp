#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/app/ComputerBattle.h"
#include "game/cards/CardData.h"
#include "game/combat/CardController.h"
#include "game/combat/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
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
    CardController::ResetStatics();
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

// Hero against hero on the small test library, where battles are short: each one ends, once.
class ComputerBattleOnTestCardsTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot())); }
  void TearDown() override {
    SOLibrary::Reset();
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
    CardController::ResetStatics();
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
