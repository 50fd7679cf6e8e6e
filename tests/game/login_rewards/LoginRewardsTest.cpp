#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/login_rewards/LoginRewards.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// The minimal tree with 13 authored days: day d pays d × 10 gold.
class LoginRewardsTest : public testing::Test {
protected:
  LoginRewardsTest() : content("login_rewards") {
    const auto path = content / "Settings/GlobalSettings.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(path));
    settings["_loginRewards"] = nlohmann::json::array();
    for (int day = 1; day <= 13; ++day) {
      settings["_loginRewards"].push_back({{"_itemSO", "Gold"}, {"_itemAmount", day * 10}});
    }
    std::ofstream(path) << settings.dump(2);
  }
  void SetUp() override {
    ASSERT_TRUE(test::LoadFixtureLibrary(content.root()));
    SaveMaster::Reset();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
  }
  void TearDown() override {
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
    SOLibrary::Reset();
  }
  void NextDay() { clock.SetLastSavedDateTime(clock.lastSavedDateTime().AddDays(1)); }
  int Gold() { return SaveMaster::inventory().GetItemAmount(*SOLibrary::gold()); }
  std::vector<int> Available() {
    std::vector<int> days;
    for (const auto& day : LoginRewards::Days()) {
      if (day.available && !day.claimed) days.push_back(day.day);
    }
    return days;
  }

  test::ScratchContent content;
  MemoryTrustedTimeStore clock{DateTime(2026, 12, 20, 9, 0)};
};

TEST_F(LoginRewardsTest, OneDayPerGameDayAndClaimsInAnyOrder) {
  EXPECT_TRUE(LoginRewards::AddLoginRewardIfNextDay());
  EXPECT_EQ(Available(), std::vector<int>{1});
  // A second load on the same day adds nothing, also late in the evening.
  clock.SetLastSavedDateTime(DateTime(2026, 12, 20, 23, 59, 59));
  EXPECT_FALSE(LoginRewards::AddLoginRewardIfNextDay());
  EXPECT_EQ(SaveMaster::statisticsData().daysLoggedIn(), 1);

  NextDay();
  LoginRewards::AddLoginRewardIfNextDay();
  NextDay();
  LoginRewards::AddLoginRewardIfNextDay();
  EXPECT_EQ(Available(), (std::vector<int>{1, 2, 3}));
  const int before = Gold();
  EXPECT_TRUE(LoginRewards::Claim(3));  // day 3 before days 1 and 2
  EXPECT_EQ(Gold(), before + 30);
  EXPECT_FALSE(LoginRewards::Claim(3));  // once
  EXPECT_FALSE(LoginRewards::Claim(4));  // not yet available
  EXPECT_FALSE(LoginRewards::Claim(0));
  EXPECT_FALSE(LoginRewards::Claim(14));
  EXPECT_EQ(Gold(), before + 30);
  EXPECT_EQ(Available(), (std::vector<int>{1, 2}));
}

TEST_F(LoginRewardsTest, ThirtyGameDaysRunTheCycleOnlyPastAFullClaim) {
  int gold = Gold();
  // 20 days without claiming: all 13 stay available, the count runs on.
  for (int day = 1; day <= 20; ++day) {
    ASSERT_TRUE(LoginRewards::AddLoginRewardIfNextDay());
    NextDay();
  }
  EXPECT_EQ(SaveMaster::playerData().loginRewardsAvailable(), 20);
  EXPECT_EQ(Available().size(), 13u);

  // Claimed from the last day down.
  for (int day = 13; day >= 1; --day) {
    ASSERT_TRUE(LoginRewards::Claim(day));
    gold += day * 10;
  }
  EXPECT_EQ(Gold(), gold);
  EXPECT_TRUE(Available().empty());

  // Day 21: a fresh cycle with day 1 only.
  ASSERT_TRUE(LoginRewards::AddLoginRewardIfNextDay());
  EXPECT_EQ(Available(), std::vector<int>{1});
  const auto days = LoginRewards::Days();
  for (const auto& day : days) {
    EXPECT_EQ(day.available, day.day == 1) << day.day;
    EXPECT_FALSE(day.claimed) << day.day;
    EXPECT_EQ(day.reward, ItemData("Gold", day.day * 10));
  }
  // Days 22 to 30, claiming as they come, odd days first.
  for (int day = 22; day <= 30; ++day) {
    NextDay();
    ASSERT_TRUE(LoginRewards::AddLoginRewardIfNextDay());
  }
  EXPECT_EQ(Available(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  for (int day : {9, 7, 5, 3, 1, 2, 4}) ASSERT_TRUE(LoginRewards::Claim(day));
  EXPECT_EQ(Available(), (std::vector<int>{6, 8, 10}));
  EXPECT_EQ(SaveMaster::statisticsData().daysLoggedIn(), 30);
}

TEST_F(LoginRewardsTest, ANewDayChecksTheNewPlayerBenefits) {
  // No new-player task left unclaimed in a save without any: the flag is set on the new day.
  SaveMaster::achievementsData().List(TaskGroup::NewPlayerBenefits).clear();
  EXPECT_FALSE(SaveMaster::statisticsData().allNPBTasksCompleted());
  LoginRewards::AddLoginRewardIfNextDay();
  EXPECT_TRUE(SaveMaster::statisticsData().allNPBTasksCompleted());
}

}  // namespace
}  // namespace vestrel
