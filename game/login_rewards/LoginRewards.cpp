/*
 * Runs the daily reward cycle on state kept in the player data; nothing is stored here.
 * AddLoginRewardIfNextDay opens one more day, Days lists the cycle for the screen, and Claim marks
 * a day and hands out its reward. Days are numbered from 1 while the stored flags and authored
 * rewards are indexed from 0, so lookups by day subtract one.
 */
#include "game/login_rewards/LoginRewards.h"

#include <spdlog/spdlog.h>

#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

bool LoginRewards::AddLoginRewardIfNextDay() {
  PlayerData& player = SaveMaster::playerData();
  if (!TimeSystem::IsDifferentDay(player.lastLoginRewardRefreshedTime())) {
    return false;
  }
  SaveMaster::statisticsData().AddDaysLoggedIn();
  player.AddLoginRewardAvailable();
  // The stamp is what makes a second call on the same day return false above.
  player.SetLastLoginRewardRefreshedTime(TimeSystem::currentDateTime());
  SaveMaster::achievementsData().CheckIfAllNPBTasksAreCompleted();
  SaveMaster::RequestLocalSave();
  return true;
}

ItemData LoginRewards::RewardOf(int day) {
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  // Day 1 is entry 0; the upper bound is the authored list's own size, which may differ from
  // LOGIN_REWARD_DAYS.
  if (settings == nullptr || day < 1 || day > static_cast<int>(settings->loginRewards().size())) {
    return {};
  }
  return settings->loginRewards()[static_cast<std::size_t>(day - 1)].itemData();
}

std::vector<LoginRewards::Day> LoginRewards::Days() {
  const PlayerData& player = SaveMaster::playerData();
  std::vector<Day> days;
  days.reserve(GlobalSettingsSO::LOGIN_REWARD_DAYS);
  for (int i = 0; i < GlobalSettingsSO::LOGIN_REWARD_DAYS; ++i) {
    Day day;
    day.day = i + 1;
    day.reward = RewardOf(day.day);
    // Not capped: a player who does not claim keeps every day of the cycle available.
    day.available = i < player.loginRewardsAvailable();
    day.claimed = player.loginRewardsClaimed()[static_cast<std::size_t>(i)];
    days.push_back(std::move(day));
  }
  return days;
}

bool LoginRewards::IsClaimable(int day) {
  if (day < 1 || day > GlobalSettingsSO::LOGIN_REWARD_DAYS) {
    return false;
  }
  const PlayerData& player = SaveMaster::playerData();
  // With 3 days available, day 3 can pass and day 4 cannot.
  return day <= player.loginRewardsAvailable() && !player.loginRewardsClaimed()[static_cast<std::size_t>(day - 1)];
}

bool LoginRewards::Claim(int day) {
  if (!IsClaimable(day)) {
    spdlog::warn("LoginRewards: day {} is not available or already claimed; nothing given", day);
    return false;
  }
  // Marked claimed before the reward is added, so a repeated claim finds the day taken and gives
  // nothing.
  if (!SaveMaster::playerData().SetLoginRewardClaimed(day)) {
    return false;
  }
  const ItemData reward = RewardOf(day);
  if (reward.isValid()) {
    // The inventory's change asks for a full save.
    SaveMaster::inventory().AddItem(reward);
  } else {
    // The day stays claimed; with no inventory change to ask for a save, one is asked for here.
    spdlog::error("LoginRewards: day {} has no authored reward", day);
    SaveMaster::RequestLocalSave();
  }
  return true;
}

}  // namespace vestrel
