/*
 * Checks the static settings that describe the next battle: their defaults, how Set derives them
 * from a mode, a hero and an opponent record, and which values later calls leave alone. The
 * settings live in statics, so the fixture resets them before and after each test. Most tests go
 * through SetWith, which fixes the arguments they do not care about, and then read the result back
 * through the static getters.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/cards/CardData.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/EnemyData.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {
namespace {

class CombatSettingsTest : public MinimalLibraryTest {
protected:
  // The base fixture goes first because SetWith looks up its hero in the library.
  void SetUp() override {
    MinimalLibraryTest::SetUp();
    CombatSettings::ResetStatics();
  }
  void TearDown() override {
    // Clears the settings while the library is still up, since they hold heroes that come from it.
    // TearDown thus undoes SetUp in reverse order.
    CombatSettings::ResetStatics();
    MinimalLibraryTest::TearDown();
  }

  // The player is Citlali at level 4 on the Sea background, and several checks rely on these
  // values. The card list is null unless a test passes one.
  static void SetWith(GameMode mode, const EnemyData& enemy, CombatSettings::CardList cards = nullptr) {
    CombatSettings::Set(mode, SOLibrary::GetHeroSO("Citlali"), 4, std::move(cards), enemy, BackgroundType::Sea, 0, 0);
  }
};

TEST_F(CombatSettingsTest, DefaultsOfAFreshProcess) {
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Campaign);
  EXPECT_EQ(CombatSettings::winCondition(), WinCondition::DefeatEnemyHero);
  EXPECT_FALSE(CombatSettings::playerStartsTurn());
  EXPECT_EQ(CombatSettings::backgroundType(), BackgroundType::Jungle);
  EXPECT_EQ(CombatSettings::playerHero(), nullptr);
  EXPECT_EQ(CombatSettings::enemyHero(), nullptr);
  // Pairs each number with its name, so a failure says which setting is off and not just its
  // position.
  const std::vector<std::pair<const char*, int>> numbers = {
      {"maxPlayerHeroLifePoints", CombatSettings::maxPlayerHeroLifePoints()},
      {"maxEnemyHeroLifePoints", CombatSettings::maxEnemyHeroLifePoints()},
      {"startingEnergy", CombatSettings::startingEnergy()},
      {"startingMana", CombatSettings::startingMana()},
      {"maxEnergy", CombatSettings::maxEnergy()},
      {"maxMana", CombatSettings::maxMana()},
      {"drawEnergyCost", CombatSettings::drawEnergyCost()},
      {"creatureSkillCost", CombatSettings::creatureSkillCost()},
      {"energyRestorationFirstTurn", CombatSettings::energyRestorationFirstTurn()},
      {"energyRestorationSecondTurn", CombatSettings::energyRestorationSecondTurn()},
      {"energyRestoration", CombatSettings::energyRestoration()},
      {"manaRestorationFirstTurn", CombatSettings::manaRestorationFirstTurn()},
      {"manaRestorationSecondTurn", CombatSettings::manaRestorationSecondTurn()},
      {"manaRestoration", CombatSettings::manaRestoration()},
      {"energyRestoredOnHit", CombatSettings::energyRestoredOnHit()},
      {"startingCardsAmount", CombatSettings::startingCardsAmount()},
      {"maxCardsInHand", CombatSettings::maxCardsInHand()},
  };
  // Matched to the list above by position: the fifth value, 5, belongs to maxEnergy and the last,
  // 8, to maxCardsInHand. A new setting needs an entry at the same place in both lists, as the
  // loop takes its length from the first.
  const std::vector<int> expected = {0, 0, 0, 0, 5, 10, 1, 1, 1, 2, 3, 1, 1, 2, 1, 5, 8};
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i].second, expected[i]) << numbers[i].first;
  EXPECT_EQ(CombatSettings::playerCards(), nullptr);
  EXPECT_TRUE(CombatSettings::thisPlayerName().empty());
}

// Switches between an opponent with a hero and one without in three modes. The second Set of each
// round has to replace what the first one left, including the enemy hero.
TEST_F(CombatSettingsTest, SetFromAnOpponentRecord) {
  const EnemyData withHero("Itzel", 5, {CardData("JaguarWarrior", 2, -1)});
  const EnemyData heroLess(std::string(), 3, {CardData("EagleScout", 1, -1)});
  for (GameMode mode : {GameMode::Campaign, GameMode::Arena, GameMode::RealtimeDuel}) {
    SetWith(mode, withHero);
    EXPECT_EQ(CombatSettings::winCondition(), WinCondition::DefeatEnemyHero);
    EXPECT_EQ(CombatSettings::enemyHero(), SOLibrary::GetHeroSO("Itzel"));
    EXPECT_EQ(CombatSettings::maxEnemyHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(5));
    // Level 4 is the player's level from SetWith, while the enemy's life comes from the level in
    // the record.
    EXPECT_EQ(CombatSettings::maxPlayerHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(4));
    SetWith(mode, heroLess);
    EXPECT_EQ(CombatSettings::winCondition(), WinCondition::DefeatAllCreatures) << static_cast<int>(mode);
    EXPECT_EQ(CombatSettings::enemyHero(), nullptr);
    // An opponent without a hero still gets life points by level, although the battle is won by
    // defeating the creatures.
    EXPECT_EQ(CombatSettings::maxEnemyHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(3));
    // Guards the dereference in the next line.
    ASSERT_NE(CombatSettings::enemyCards(), nullptr);
    EXPECT_EQ(CombatSettings::enemyCards()->at(0).objectName(), "EagleScout");
    EXPECT_EQ(CombatSettings::backgroundType(), BackgroundType::Sea);
  }
}

TEST_F(CombatSettingsTest, ADuelKeepsItsStartingSideAndNamesSurviveASet) {
  const EnemyData enemy("Itzel", 1, {});
  CombatSettings::SetPlayerNames("Ana", "Bo");
  // A coin flip in every other mode: over many sets both sides start at least once.
  bool sawTrue = false;
  bool sawFalse = false;
  // Stops as soon as both sides have started once. With a fair coin, 200 equal flips in a row are
  // out of practical reach, so the random draw does not make the test flicker.
  for (int i = 0; i < 200 && !(sawTrue && sawFalse); ++i) {
    SetWith(GameMode::Campaign, enemy);
    (CombatSettings::playerStartsTurn() ? sawTrue : sawFalse) = true;
  }
  EXPECT_TRUE(sawTrue && sawFalse);
  // Both values are tried, so a Set that forced either one in a duel would be caught.
  for (bool state : {true, false}) {
    CombatSettings::SetPlayerStartsTurn(state);
    for (int i = 0; i < 20; ++i) SetWith(GameMode::RealtimeDuel, enemy);
    EXPECT_EQ(CombatSettings::playerStartsTurn(), state);
  }
  // The names were given before the many Sets above, none of which may clear them.
  EXPECT_EQ(CombatSettings::thisPlayerName(), "Ana");
  EXPECT_EQ(CombatSettings::otherPlayerName(), "Bo");
}

TEST_F(CombatSettingsTest, DeckListsAreSharedWithTheCaller) {
  auto deck = std::make_shared<std::vector<CardData>>(std::vector<CardData>{CardData("JaguarWarrior", 1, -1)});
  auto enemyDeck = std::make_shared<std::vector<CardData>>();
  // Passes a copy of the shared pointer, so the test keeps its own handle on the same list.
  SetWith(GameMode::Campaign, EnemyData("Itzel", 1, {}), deck);
  // The enemy list comes in as the last argument here, next to a record whose own list of cards is
  // empty.
  CombatSettings::Set(GameMode::Campaign, nullptr, 1, deck, EnemyData("Itzel", 1, {}), BackgroundType::Jungle, 0, 0,
                      enemyDeck);
  // Both lists grow after Set has returned. The settings see it because they share the vector: the
  // player's deck goes from 1 to 2 cards and the enemy's from 0 to 1. Copies would still show 1
  // and 0.
  deck->push_back(CardData("EagleScout", 1, -1));
  enemyDeck->push_back(CardData("EagleScout", 1, -1));
  EXPECT_EQ(CombatSettings::playerCards()->size(), 2u);
  EXPECT_EQ(CombatSettings::enemyCards()->size(), 1u);
}

TEST_F(CombatSettingsTest, RestartableModes) {
  const std::vector<std::pair<GameMode, bool>> modes = {
      {GameMode::Campaign, true}, {GameMode::Mictlan, false},      {GameMode::Arena, false},   {GameMode::Temple, true},
      {GameMode::Ruins, true},    {GameMode::RealtimeDuel, false}, {GameMode::BotFight, false}};
  for (const auto& [mode, restartable] : modes) {
    // The answer depends on the stored mode, so each mode is set before the button is asked.
    SetWith(mode, EnemyData("Itzel", 1, {}));
    EXPECT_EQ(CombatSettings::RestartButtonInteractable(), restartable) << static_cast<int>(mode);
  }
}

// Starts from Citlali at level 4, then changes to Xolotl at level 6. The enemy's life and the mode
// must stay as the first Set left them.
TEST_F(CombatSettingsTest, TheMazeUpdatesOnlyItsHeroAndLife) {
  SetWith(GameMode::Mictlan, EnemyData("Itzel", 2, {}));
  // Kept from before the update, so that the check below compares with the value really in force.
  const auto before = CombatSettings::maxEnemyHeroLifePoints();
  CombatSettings::UpdateMictlanHeroData(6, SOLibrary::GetHeroSO("Xolotl"));
  EXPECT_EQ(CombatSettings::playerHero(), SOLibrary::GetHeroSO("Xolotl"));
  EXPECT_EQ(CombatSettings::maxPlayerHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(6));
  EXPECT_EQ(CombatSettings::maxEnemyHeroLifePoints(), before);
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Mictlan);
}

TEST_F(CombatSettingsTest, AnUnknownCardBackShowsNoneAndSaysSo) {
  // Created before Set, which is the call that logs the warning.
  engine::LogCapture capture;
  // The last two numbers pick the card backs of the player and the enemy. Number 0 exists and 999
  // does not, so one call shows that an unknown back leaves the other side's sprite alone.
  CombatSettings::Set(GameMode::Campaign, nullptr, 1, nullptr, EnemyData("Itzel", 1, {}), BackgroundType::Jungle, 0,
                      999);
  EXPECT_FALSE(CombatSettings::playerBacksideSprite().empty());
  EXPECT_TRUE(CombatSettings::enemyBacksideSprite().empty());
  EXPECT_TRUE(capture.Contains("no card back 999", spdlog::level::warn));
}

}  // namespace
}  // namespace vestrel::test
