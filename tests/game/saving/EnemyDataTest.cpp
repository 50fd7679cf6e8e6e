/*
 * Builds opponents in the ways EnemyData allows: from a name and a card list, at random, from an
 * enemy config and from saved JSON. A hero is known by name and found through SOLibrary, so the
 * tests run with the minimal library loaded. With a config, the strength decides the hero and card
 * levels. A save keeps the hero's name and level and the cards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cards/CardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/content/FieldList.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/EnemyData.h"
#include "game/support/LibraryFixture.h"

namespace vestrel {
namespace {

using EnemyDataTest = test::MinimalLibraryTest;

TEST_F(EnemyDataTest, TheConstructorsMakeTheirOpponents) {
  std::vector<CardData> cards{{"JaguarWarrior", 3, -1}, {"Firebolt", 2, 1}};
  EnemyData stored("Xolotl", 12, cards);
  // Emptying the source list shows that the constructor did not keep a reference to it.
  cards.clear();
  EXPECT_EQ(stored.cards().size(), 2u) << "the opponent keeps its own list";
  EXPECT_EQ(stored.heroLevel(), 12);
  EXPECT_EQ(stored.backsideIndex(), 0);
  EXPECT_EQ(stored.GetHero(), SOLibrary::GetHeroSO("Xolotl"));

  EnemyData arenaPlayer("Citlali", 8, {{"EagleScout", 4, -1}}, 7);
  EXPECT_EQ(arenaPlayer.backsideIndex(), 7);

  // The first argument is the number of cards and the last one the highest card level. An opponent
  // made this way has no hero and stays at hero level 1.
  const EnemyData random(6, 50.0f, 5);
  EXPECT_EQ(random.heroLevel(), 1);
  EXPECT_EQ(random.GetHero(), nullptr);
  ASSERT_EQ(random.cards().size(), 6u);
  for (const auto& card : random.cards()) {
    const CardSO* definition = card.cardSO();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->cardType(), CardType::Creature);
    EXPECT_TRUE(SOLibrary::IsPlayable(definition));
    EXPECT_LE(card.level(), 5);
  }
  EXPECT_TRUE(EnemyData(0, 50.0f, 5).cards().empty());

  const EnemyConfigSO* config = SOLibrary::globalSettings()->defaultEnemyConfig();
  ASSERT_NE(config, nullptr);
  const EnemyData fromConfig(*config, 70.0f, 5);
  EXPECT_EQ(fromConfig.heroName(), config->hero()->objectName());
  EXPECT_EQ(fromConfig.heroLevel(), config->GetHeroLevel(70.0f));
  EXPECT_EQ(fromConfig.cards(), config->GetCards(70.0f, 5));
  EXPECT_EQ(fromConfig.backsideIndex(), 0);

  // An empty name and an unknown one both give no hero, so callers have to allow for null.
  EXPECT_EQ(EnemyData("", 1, {}).GetHero(), nullptr);
  EXPECT_EQ(EnemyData("NoSuchHero", 1, {}).GetHero(), nullptr);
}

// The opponent's strength sets its hero level (difficulty / 7, half to even, 1 to 25) and its card
// levels (alternating around difficulty / 25 + 1, never above the cap; copies in a row share a level,
// a card that has only level 1 stays there).
TEST_F(EnemyDataTest, AConfiguredOpponentIsLevelledByItsStrength) {
  const EnemyConfigSO* config = SOLibrary::globalSettings()->defaultEnemyConfig();
  ASSERT_NE(config, nullptr);
  struct Case {
    float difficulty;
    int maxCardLevel;
    int heroLevel;
    std::vector<int> cardLevels;  // JaguarWarrior, JaguarWarrior, EagleArcher, Fireball, Ambush
  };
  const Case cases[] = {
      {0.0f, 10, 1, {1, 1, 1, 1, 1}},
      {10.5f, 10, 2, {2, 2, 1, 1, 1}},     // 1.5 rounds to 2
      {17.5f, 10, 2, {2, 2, 1, 2, 1}},     // 2.5 rounds to 2 (half to even)
      {24.5f, 10, 4, {2, 2, 1, 2, 2}},     // 3.5 rounds to 4
      {60.0f, 10, 9, {4, 4, 3, 3, 3}},     // 8.57 rounds to 9
      {60.0f, 3, 9, {3, 3, 3, 3, 3}},      // base 2 is the cap's top step: no +2
      {60.0f, 1, 9, {1, 1, 1, 1, 1}},
      {225.0f, 10, 25, {10, 10, 10, 5, 5}},  // 32 is clamped to 25; the spell and counter stop at their maxLevel
      {400.0f, 5, 25, {5, 5, 5, 5, 5}},    // above the highest strength counts as 225
      {-30.0f, 10, 1, {1, 1, 1, 1, 1}},
  };
  // The cap limits the cards and not the hero: strength 60 gives hero level 9 with caps 10, 3 and
  // 1. A strength out of range is brought back first, so 400 gives hero level 25 like 225, and -30
  // gives the same levels as 0.
  for (const Case& c : cases) {
    const EnemyData enemy(*config, c.difficulty, c.maxCardLevel);
    EXPECT_EQ(enemy.heroLevel(), c.heroLevel) << "difficulty " << c.difficulty;
    std::vector<int> levels;
    // The order is part of the check: at strength 60 with cap 10 the two JaguarWarrior copies
    // share level 4 and the next card drops to 3.
    for (const CardData& card : enemy.cards()) levels.push_back(card.level());
    EXPECT_EQ(levels, c.cardLevels) << "difficulty " << c.difficulty << ", cap " << c.maxCardLevel;
  }
}

TEST_F(EnemyDataTest, ASavedOpponentLoadsWithTheStandardBack) {
  // The back is set to 5 so that the loss can be seen: it is not among the written keys and comes
  // back as 0.
  const EnemyData used("Xolotl", 9, {{"JaguarWarrior", 3, -1}, {"SpikeTrap", 1, 2}}, 5);
  const auto json = FieldList::Write<nlohmann::ordered_json>(used);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"_heroName", "_heroLevel", "_cards"}));
  EnemyData loaded;
  // Going through dump and parse tests the text form and not just the JSON object in memory.
  FieldList::Load(nlohmann::ordered_json::parse(json.dump()), loaded, "EnemyData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(loaded), json);
  EXPECT_EQ(loaded.backsideIndex(), 0);
  EXPECT_EQ(loaded.heroName(), "Xolotl");
  EXPECT_EQ(loaded.cards(), used.cards());

  const EnemyData fresh;
  EnemyData freshBack;
  FieldList::Load(FieldList::Write<nlohmann::json>(fresh), freshBack, "EnemyData");
  EXPECT_EQ(freshBack.heroLevel(), 1);
  EXPECT_TRUE(freshBack.cards().empty());

  EnemyData older;
  // A null list loads as an empty one, and a missing hero level stays at 1, the value of a new
  // EnemyData.
  FieldList::Load(nlohmann::json::parse(R"({"_heroName":"Itzel","_cards":null})"), older, "EnemyData");
  EXPECT_EQ(older.heroLevel(), 1);
  EXPECT_TRUE(older.cards().empty());
  EXPECT_EQ(older.GetHero(), SOLibrary::GetHeroSO("Itzel"));
}

}  // namespace
}  // namespace vestrel
