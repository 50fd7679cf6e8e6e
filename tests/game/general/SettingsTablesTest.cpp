/*
 * Pins the numbers and edge answers of the settings classes, so a shifted table entry or a moved
 * bound fails a named test. Static tables are asked directly by level or rank, while instance
 * getters run on default-built objects, which puts the code defaults under test as well.
 * Out-of-range input is answered in two ways: some lookups clamp to the nearest end, others return
 * a neutral value such as 0, an empty string, null or -1. Objects are local to their test, so the
 * order of tests doesn't matter.
 */
#include <limits>

#include <gtest/gtest.h>

#include "game/general/CardBacksideSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/VestrelCardSettingsSO.h"

namespace vestrel {
namespace {

// Level 1 is the lowest entry and 25 the highest, so -5 reads as level 1 and 40 as level 25. The
// last steps are uneven (81, 85, 90), so no single linear formula can replace the table.
TEST(GlobalSettingsSO, HeroLifeTableClampsTheLevel) {
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(-5), 15);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(0), 15);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(1), 15);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(2), 18);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(23), 81);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(24), 85);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(25), 90);
  EXPECT_EQ(GlobalSettingsSO::GetMaxHeroLifePoints(40), 90);
}

// This table doesn't clamp as hero life does: levels 0 and 10 both give 0, which means there is no
// entry, not that the upgrade is cheap.
TEST(GlobalSettingsSO, EstablishmentUpgradeCostsEndAtLevelNine) {
  EXPECT_EQ(GlobalSettingsSO::GetGoldUpgradeRequirement(1), 50);
  EXPECT_EQ(GlobalSettingsSO::GetGoldUpgradeRequirement(9), 5000);
  EXPECT_EQ(GlobalSettingsSO::GetGoldUpgradeRequirement(10), 0);
  EXPECT_EQ(GlobalSettingsSO::GetGoldUpgradeRequirement(0), 0);
  // Runs past both ends of the 1 to 9 range, so wood and stone must agree on out-of-range answers
  // too.
  for (int level = 0; level <= 11; ++level) {
    EXPECT_EQ(GlobalSettingsSO::GetWoodUpgradeRequirement(level), GlobalSettingsSO::GetStoneUpgradeRequirement(level))
        << "level " << level;
  }
  EXPECT_EQ(GlobalSettingsSO::GetWoodUpgradeRequirement(5), 175);
  EXPECT_EQ(GlobalSettingsSO::GetWoodUpgradeRequirement(10), 0);
}

TEST(GlobalSettingsSO, CardUpgradeTablesByCurrentLevel) {
  EXPECT_EQ(GlobalSettingsSO::CopiesNeededToLevelUp(0), 1);
  EXPECT_EQ(GlobalSettingsSO::GoldNeededToLevelUp(0), 0);
  int copies = 0;
  int gold = 0;
  // A step is looked up by the level it starts from, so the sum stops before the maximum level.
  for (int level = 0; level < GlobalSettingsSO::MAX_UPGRADEABLE_CARD_LEVEL; ++level) {
    copies += GlobalSettingsSO::CopiesNeededToLevelUp(level);
    gold += GlobalSettingsSO::GoldNeededToLevelUp(level);
  }
  // From not owned to level 5.
  EXPECT_EQ(copies, 18);
  EXPECT_EQ(gold, 1700);
}

TEST(GlobalSettingsSO, AiHeroLevelRoundsTheQuotientHalfToEven) {
  // The pairs fit a divisor of 7. Halves go to the even neighbour: 17.5 / 7 = 2.5 gives 2, while
  // 24.5 / 7 = 3.5 and 31.5 / 7 = 4.5 both give 4. The result is held to 1 to 25, so 3.5 / 7 = 0.5
  // rounds to 0 and becomes 1.
  const std::pair<float, int> cases[] = {{3.5f, 1},   {10.0f, 1}, {17.5f, 2}, {24.5f, 4},
                                         {31.5f, 4},  {0.0f, 1},  {-50.0f, 1}, {175.0f, 25},
                                         {500.0f, 25}, {1000.0f, 25}};
  for (const auto& [difficulty, level] : cases) {
    EXPECT_EQ(GlobalSettingsSO::GetAiHeroLevel(difficulty), level) << "difficulty " << difficulty;
  }
}

TEST(GlobalSettingsSO, CodeDefaultsAndCampaignRequirements) {
  GlobalSettingsSO settings;
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::Mictlan), 5);
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::Arena), 8);
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::Palace), 10);
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::Temple), 15);
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::MerchantShip), 20);
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::Ruins), 25);
  EXPECT_EQ(settings.GetCampaignLevelRequirement(EstablishmentType::TreasureValley), 35);
  for (auto open : {EstablishmentType::Forest, EstablishmentType::Mine, EstablishmentType::CocoaGarden,
                    EstablishmentType::Marketplace, EstablishmentType::None}) {
    EXPECT_EQ(settings.GetCampaignLevelRequirement(open), 0);
  }
  // These values fit 20 + 10 * (level - 1): level 24 gives 20 + 230 = 250.
  EXPECT_EQ(settings.GetHeroExpToNextLevel(1), 20);
  EXPECT_EQ(settings.GetHeroExpToNextLevel(2), 30);
  EXPECT_EQ(settings.GetHeroExpToNextLevel(24), 250);
  EXPECT_EQ(settings.heroFeathersPrice(), 1000);
  EXPECT_EQ(settings.arenaStartScore(), 1000);
  EXPECT_EQ(settings.legendaryCardPrice(), 100);
  EXPECT_EQ(settings.rareCardPrice(), 50);
  EXPECT_EQ(GlobalSettingsSO::LOGIN_SCENE_NAME, "Login");
  EXPECT_EQ(GlobalSettingsSO::BATTLEFIELD_SCENE_NAME, "Battlefield");
}

TEST(VestrelCardSettingsSO, LookupsOutsideTheirListsGiveNone) {
  VestrelCardSettingsSO settings;
  settings.SetMaterialPairs({MaterialPair("bright0", "dark0"), MaterialPair("bright1", "dark1")});
  EXPECT_EQ(settings.GetEffectMaterial(1, true), "bright1");
  EXPECT_EQ(settings.GetEffectMaterial(0, false), "dark0");
  EXPECT_TRUE(settings.GetEffectMaterial(-1, true).empty());
  EXPECT_TRUE(settings.GetEffectMaterial(2, true).empty());

  CardBacksideSO standard;
  CardBacksideSO golden;
  CardBacksideSO stranger;
  settings.SetCardBacksides({&standard, &golden});
  EXPECT_EQ(settings.GetCardBackside(0), &standard);
  EXPECT_EQ(settings.GetCardBackside(1), &golden);
  EXPECT_EQ(settings.GetCardBackside(2), nullptr);
  EXPECT_EQ(settings.GetCardBackside(-1), nullptr);
  // The three backsides are built alike, so finding one at 1 and another at -1 shows a search by
  // address, not by content.
  EXPECT_EQ(settings.GetBacksideIndex(&golden), 1);
  EXPECT_EQ(settings.GetBacksideIndex(&stranger), -1);
  EXPECT_EQ(settings.GetBacksideIndex(nullptr), -1);
  EXPECT_EQ(settings.specialBacksidesCount(), 1);

  EXPECT_EQ(settings.GetRarityColor(Rarity::Rare), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
  // A number with no matching rarity gives a colour of zeros, alpha included, not that of the
  // nearest rarity.
  EXPECT_EQ(settings.GetRarityColor(static_cast<Rarity>(7)), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(settings.GetBackground(CardType::None).empty());
  EXPECT_EQ(settings.cardEffectPrice(), 100);
}

TEST(ModeSettings, RuinsAndRankTablesClampTheirLevel) {
  const int turns[] = {5, 5, 5, 6, 6, 6, 7, 7, 7, 8};
  const int energy[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  const int mana[] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(RuinsSettingsSO::GetMaxTurns(level), turns[level - 1]);
    EXPECT_EQ(RuinsSettingsSO::GetStartingEnergy(level), energy[level - 1]);
    EXPECT_EQ(RuinsSettingsSO::GetStartingMana(level), mana[level - 1]);
  }
  EXPECT_EQ(RuinsSettingsSO::GetMaxTurns(0), 5);
  EXPECT_EQ(RuinsSettingsSO::GetMaxTurns(11), 8);

  // Ranks run from 0 to 4: -2 needs 5 wins like rank 0, and 9 needs 20 like rank 4.
  EXPECT_EQ(MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(0), 5);
  EXPECT_EQ(MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(4), 20);
  EXPECT_EQ(MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(9), 20);
  EXPECT_EQ(MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(-2), 5);
  EXPECT_EQ(MultiplayerSettingsSO::currentRank(7), 4);
}

// The multiplier is step * (floor - 1) + 1, so floor 21 gives 0.1 * 20 + 1 = 3 and just reaches
// the cap. There is no matching lower bound at 1: the smallest int still gives less than 1.
TEST(ModeSettings, MazeRewardMultiplierGrowsByFloorUpToItsCap) {
  const MictlanSettingsSO maze;  // code defaults: step 0.1, cap 3
  EXPECT_FLOAT_EQ(maze.GetRewardMultiplier(1), 1.0f);
  EXPECT_FLOAT_EQ(maze.GetRewardMultiplier(6), 0.1f * 5.0f + 1.0f);
  EXPECT_FLOAT_EQ(maze.GetRewardMultiplier(21), 3.0f);
  EXPECT_FLOAT_EQ(maze.GetRewardMultiplier(std::numeric_limits<int>::max()), 3.0f);
  // A damaged saved floor must not overflow on the way to the formula.
  EXPECT_LT(maze.GetRewardMultiplier(std::numeric_limits<int>::min()), 1.0f);
}

}  // namespace
}  // namespace vestrel
