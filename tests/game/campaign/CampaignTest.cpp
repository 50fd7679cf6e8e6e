#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/campaign/CampaignManager.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"
#include "game/support/ProfileFixture.h"

namespace vestrel {
namespace {

// The fixture's campaign: a straight curve from 0 to 1, one opponent, 10 gold a level (+2 every
// five levels, a quarter on a replay), 3 jade every tenth level, three chest stacks.
class CampaignTest : public test::ProfileTest {
protected:
  static const CampaignSettingsSO& Settings() { return *SOLibrary::campaignSettings(); }
  static int Pending(const ItemSO* item) {
    int amount = 0;
    for (const ItemData& stack : SaveMaster::inventory().battleRewards()) {
      if (stack.objectName() == item->objectName()) amount += stack.amount();
    }
    return amount;
  }
  // The battle's own bookkeeping of a win, after the victory action.
  static void Win(CampaignManager& campaign, bool health, bool turns) {
    campaign.VictoryAction()();
    SaveMaster::campaignData().SetLevelBeingChallenged(campaign.levelShown());
    SaveMaster::campaignData().SetLevelCompleted(true, health, turns, SaveMaster::statisticsData());
  }
};

TEST_F(CampaignTest, StrengthFollowsTheCurveTimesTheStrongestOpponent) {
  ASSERT_NE(SOLibrary::campaignSettings(), nullptr);
  const EnemyConfigSO* config = Settings().GetEnemyConfig(1);
  ASSERT_NE(config, nullptr);
  struct Case {
    int level;
    float strength;
    int heroLevel;
  };
  // Hero level: strength ÷ 7, halves to even, within 1 ... 25.
  for (const Case c : {Case{1, 1.5f, 1}, Case{30, 45.0f, 6}, Case{75, 112.5f, 16}, Case{149, 223.5f, 25},
                       Case{150, 225.0f, 25}}) {
    SCOPED_TRACE(c.level);
    EXPECT_NEAR(Settings().GetDifficulty(c.level), c.strength, 1e-3f);
    const auto enemy = CampaignManager::GetEnemyData(Settings(), c.level);
    ASSERT_TRUE(enemy.has_value());
    EXPECT_EQ(enemy->heroLevel(), c.heroLevel);
    EXPECT_EQ(enemy->heroName(), config->hero()->objectName());
    ASSERT_EQ(enemy->cards().size(), config->cards().size());
    const EnemyData direct(*config, c.strength, Settings().maxAICardLevel());
    for (std::size_t i = 0; i < enemy->cards().size(); ++i) {
      EXPECT_EQ(enemy->cards()[i].level(), direct.cards()[i].level());
      EXPECT_LE(enemy->cards()[i].level(), Settings().maxAICardLevel());
    }
  }
}

TEST_F(CampaignTest, AWonLevelOpensTheNextWithStarsChestsAndTheReplayAmount) {
  const ItemSO* gold = SOLibrary::gold();
  const ItemSO* jade = SOLibrary::jade();
  CampaignData& data = SaveMaster::campaignData();
  ASSERT_EQ(data.highestLevelUnlocked(), 1);
  CampaignManager campaign(nullptr);

  // A first win pays in full: the rewards are priced before the win opens the level.
  ASSERT_TRUE(campaign.SetCombatData(1, BackgroundType::Jungle));
  Win(campaign, true, false);
  EXPECT_EQ(Pending(gold), 10);
  EXPECT_EQ(data.highestLevelUnlocked(), 2);
  EXPECT_EQ(data.GetConditionsCompleted(1), (std::array<bool, 3>{true, true, false}));

  // A replay pays a quarter (2.5 halves to even), adds the star missed before, keeps the others
  // and never lowers the open level.
  ASSERT_TRUE(campaign.SetCombatData(1, BackgroundType::Jungle));
  Win(campaign, false, true);
  EXPECT_EQ(Pending(gold), 12);
  EXPECT_EQ(data.highestLevelUnlocked(), 2);
  EXPECT_EQ(data.GetConditionsCompleted(1), (std::array<bool, 3>{true, true, true}));

  // Levels 2 to 10 with one star each: chest 1 reaches 12 stars, its first box opens.
  for (int level = 2; level <= 10; ++level) {
    ASSERT_TRUE(campaign.SetCombatData(level, BackgroundType::Jungle));
    Win(campaign, false, false);
  }
  EXPECT_EQ(data.highestLevelUnlocked(), 11);
  EXPECT_EQ(Pending(jade), 3) << "the tenth level's jade";
  EXPECT_EQ(Pending(gold), 12 + 10 * 4 + 12 * 5);  // levels 2-5 at 10, 6-10 at 12
  EXPECT_EQ(data.GetAmountOfStars(1), 12);
  EXPECT_TRUE(data.GetChestRewardAvailable(1, 0));
  EXPECT_FALSE(data.GetChestRewardAvailable(1, 1));
  EXPECT_EQ(SaveMaster::statisticsData().campaignLevelsCleared(), 10);

  const std::vector<ItemData> chest = Settings().GetChestRewards(1);
  ASSERT_EQ(chest.size(), 3u);
  EXPECT_EQ(chest[0].objectName(), gold->objectName());
  EXPECT_EQ(chest[0].amount(), 100);
  EXPECT_EQ(Settings().GetChestRewards(15)[0].amount(), 240);
}

TEST_F(CampaignTest, NoBattleStartsWithoutALevelOrALevelManager) {
  CampaignManager campaign(nullptr);
  EXPECT_FALSE(campaign.StartBattle(1, 0.0f)) << "nothing chosen";
  for (const int outside : {0, -3, 151}) EXPECT_FALSE(campaign.SetCombatData(outside, BackgroundType::Jungle));
  EXPECT_EQ(campaign.levelShown(), 0);
  ASSERT_TRUE(campaign.SetCombatData(3, BackgroundType::Jungle));
  EXPECT_FALSE(campaign.StartBattle(1, 0.0f)) << "no level manager";
  EXPECT_EQ(SaveMaster::campaignData().levelBeingChallenged(), 0);
}

// A campaign file without an opponent or with short chests is a content error, and the game
// refuses the level instead of reading past the lists.
TEST(CampaignContent, MissingOpponentsAndShortChestsAreRefused) {
  test::ScratchContent scratch("campaign_short");
  nlohmann::json campaign = nlohmann::json::parse(std::ifstream(scratch / "Settings/CampaignSettings.json"));
  campaign["enemyConfigs"] = nlohmann::json::array();
  campaign["chestRewards"].erase(2);
  std::ofstream(scratch / "Settings/CampaignSettings.json") << campaign.dump();
  ContentReport report;
  SOLibrary::Reset();
  SOLibrary::Initialize(engine::Resources(scratch.root()), &report);
  int missing = 0;
  for (const auto& issue : report.errors()) {
    if (issue.kind == ContentErrorKind::MissingContent && issue.ToString().find("CampaignSettings") != std::string::npos)
      ++missing;
  }
  EXPECT_EQ(missing, 1 + 15) << "no opponent, and each of the 15 chests short of a stack";
  const CampaignSettingsSO* settings = SOLibrary::campaignSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GetEnemyConfig(1), nullptr);
  EXPECT_FALSE(CampaignManager::GetEnemyData(*settings, 1).has_value());
  CampaignManager manager(nullptr);
  EXPECT_FALSE(manager.SetCombatData(1, BackgroundType::Jungle));
  EXPECT_EQ(settings->GetChestRewards(1).size(), 2u);
  SOLibrary::Reset();
}

// The shipped campaign: every level has an opponent, the configurations repeat in order, the
// strength rises with the level and every chest has its three stacks.
TEST(CampaignContent, ShippedCampaignCoversEveryLevel) {
  ASSERT_TRUE(test::LoadFixtureLibrary(test::ShippedContentRoot()));
  const CampaignSettingsSO* settings = SOLibrary::campaignSettings();
  ASSERT_NE(settings, nullptr);
  const std::size_t n = settings->enemyConfigs().size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(settings->GetEnemyConfig(1), settings->enemyConfigs().front());
  EXPECT_EQ(settings->GetEnemyConfig(1 + static_cast<int>(n)), settings->enemyConfigs().front());
  EXPECT_EQ(settings->GetEnemyConfig(static_cast<int>(n)), settings->enemyConfigs().back());
  float previous = -1.0f;
  for (int level = 1; level <= CampaignData::AMT_OF_LEVELS; ++level) {
    const float strength = settings->GetDifficulty(level);
    EXPECT_GT(strength, previous) << "level " << level;
    previous = strength;
    EXPECT_FALSE(settings->GetLevelRewards(level, 1).empty()) << "level " << level;
  }
  EXPECT_NEAR(previous, 225.0f, 1e-3f);
  for (int chest = 1; chest <= CampaignData::AMT_OF_CHESTS; ++chest) EXPECT_EQ(settings->GetChestRewards(chest).size(), 3u);
  SOLibrary::Reset();
}

}  // namespace
}  // namespace vestrel
