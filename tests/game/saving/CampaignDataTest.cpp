/*
 * Wins levels, counts stars, claims chest rewards and loads records from JSON on a campaign record
 * that has no profile behind it. A win goes through SetLevelCompleted, which sets condition flags,
 * moves the highest unlocked level and reports to the statistics object passed in. Stars and chest
 * rewards follow from those flags, with ten levels to a chest. The load tests check that short
 * lists and numbers out of range do not break the lookups.
 */
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/content/FieldList.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
namespace {

class CampaignDataTest : public testing::Test {
protected:
  // The level has to be set first: SetLevelCompleted takes no level and works on the one last set.
  void Win(int level, bool second, bool third) {
    campaign.SetLevelBeingChallenged(level);
    campaign.SetLevelCompleted(true, second, third, statistics);
  }
  CampaignData campaign;
  StatisticsData statistics;
};

TEST_F(CampaignDataTest, AFreshRecordOpensLevelOneOnly) {
  EXPECT_EQ(campaign.highestLevelUnlocked(), 1);
  for (int chest = 1; chest <= CampaignData::AMT_OF_CHESTS; ++chest) {
    EXPECT_EQ(campaign.GetAmountOfStars(chest), 0);
    EXPECT_FALSE(campaign.GetChestRewardAvailable(chest, 0));
  }
}

TEST_F(CampaignDataTest, WinsOpenLevelsAndOnlyEverGainStars) {
  int told = 0;
  statistics.CampaignLevelsClearedUpdated.Add([&] { ++told; });
  Win(1, true, true);
  EXPECT_EQ(campaign.highestLevelUnlocked(), 2);
  EXPECT_EQ(campaign.GetAmountOfStars(1), 3);
  EXPECT_EQ(statistics.campaignLevelsCleared(), 1);

  Win(1, false, false);  // a replay with fewer conditions
  EXPECT_EQ(campaign.GetConditionsCompleted(1), (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(campaign.highestLevelUnlocked(), 2);
  // The event follows the count of cleared levels, which the replay does not raise.
  EXPECT_EQ(told, 1);

  for (int level = 2; level <= 10; ++level) {
    Win(level, false, false);
  }
  Win(5, false, true);
  EXPECT_EQ(campaign.highestLevelUnlocked(), 11);
  EXPECT_EQ(campaign.GetConditionsCompleted(5), (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(campaign.GetConditionsCompleted(4), (std::array<bool, 3>{true, false, false}));

  // Level 150 is the last one, and winning it takes the highest level from 11 straight to 151. The
  // cleared count becomes 150 after wins on eleven different levels, so it follows the highest
  // level and not the number of wins.
  campaign.SetLevelBeingChallenged(150);
  campaign.SetLevelCompleted(true, false, false, statistics);
  EXPECT_EQ(campaign.highestLevelUnlocked(), 151);
  EXPECT_EQ(statistics.campaignLevelsCleared(), 150);
}

TEST_F(CampaignDataTest, ChestRewardsOpenAtTenTwentyAndThirtyStars) {
  struct Case {
    int stars;
    bool rewards[3];
  };
  const Case cases[] = {{9, {false, false, false}}, {10, {true, false, false}}, {20, {true, true, false}},
                        {30, {true, true, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    CampaignData fresh;
    // Star 0 is level 1, condition 0, and star 29 is level 10, condition 2. This relies on flags
    // being merged, since three separate calls fill one level.
    for (int star = 0; star < c.stars; ++star) {
      fresh.SetLevelBeingChallenged(star / 3 + 1);
      fresh.SetLevelCompleted(star % 3 == 0, star % 3 == 1, star % 3 == 2, statistics);
    }
    EXPECT_EQ(fresh.GetAmountOfStars(1), c.stars);
    for (int reward = 0; reward < 3; ++reward) {
      EXPECT_EQ(fresh.GetChestRewardAvailable(1, reward), c.rewards[reward]);
    }
  }
  // Claiming does not ask for stars: chest 2 has none here and still takes the claims.
  campaign.SetChestRewardClaimed(2, 0);
  campaign.SetChestRewardClaimed(2, 2);
  EXPECT_FALSE(campaign.GetAllChestRewardsClaimed(2));
  campaign.SetChestRewardClaimed(2, 1);
  EXPECT_TRUE(campaign.GetAllChestRewardsClaimed(2));
}

TEST_F(CampaignDataTest, OlderAndDamagedSavesAreMadeSafe) {
  // An older record with 300 condition flags and 30 chest flags.
  nlohmann::json older = {{"_highestLevelUnlocked", 12}, {"_conditionsCompleted", std::vector<bool>(300, false)},
                          {"_chestRewardsClaimed", std::vector<bool>(30, false)}};
  // These are the last flags of the shorter lists. Flag 29 is chest 10, reward 2, from (10 - 1) *
  // 3 + 2, and must keep its place when the list grows to 45.
  older["_conditionsCompleted"][299] = true;
  older["_chestRewardsClaimed"][29] = true;
  CampaignData loaded;
  FieldList::Load(older, loaded, "CampaignData");
  loaded.FixArraySizesV1300();
  EXPECT_EQ(loaded.conditionsCompleted().size(), 450u);
  EXPECT_EQ(loaded.chestRewardsClaimed().size(), 45u);
  EXPECT_TRUE(loaded.conditionsCompleted()[299]);
  EXPECT_FALSE(loaded.conditionsCompleted()[300]);
  EXPECT_TRUE(loaded.GetChestRewardClaimed(10, 2));

  // Indexes from a damaged save or a bad caller never reach past the flags.
  engine::LogCapture log;
  CampaignData shortRecord;
  FieldList::Load(nlohmann::json::parse(R"({"_conditionsCompleted":[true],"_levelBeingChallenged":151,"_highestLevelUnlocked":900})"),
                  shortRecord, "CampaignData");
  EXPECT_EQ(shortRecord.highestLevelUnlocked(), 151);
  // Level 151 cannot be completed: the call is logged and the one loaded star stays the only one.
  shortRecord.SetLevelCompleted(true, true, true, statistics);
  EXPECT_TRUE(log.Contains("not 1 to 150"));
  EXPECT_EQ(shortRecord.GetAmountOfStars(1), 1);
  EXPECT_EQ(shortRecord.GetConditionsCompleted(0), (std::array<bool, 3>{false, false, false}));
  EXPECT_FALSE(shortRecord.GetChestRewardAvailable(16, 0));
  // In a full list, reward 3 of chest 1 would land on the first flag of chest 2, so checking the
  // list's length alone would not catch it.
  shortRecord.SetChestRewardClaimed(1, 3);
  EXPECT_FALSE(shortRecord.GetChestRewardClaimed(1, 3));
}

TEST_F(CampaignDataTest, RoundTripsExactly) {
  Win(1, true, false);
  campaign.SetDragControllerYpos(-812.25f);
  campaign.SetChestRewardClaimed(1, 0);
  const auto text = FieldList::Write<nlohmann::ordered_json>(campaign);
  // Plain json would sort the keys; ordered_json keeps the order of writing, so the first field
  // can be checked.
  EXPECT_EQ(text.begin().key(), "_dragControllerYpos");
  CampaignData back;
  FieldList::Load(text, back, "CampaignData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), text);
}

}  // namespace
}  // namespace vestrel
