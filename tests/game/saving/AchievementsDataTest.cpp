/*
 * Checks how the record of tasks and achievements is filled from the library's definitions, takes
 * its progress from the statistics counters and comes through a save and a load. The record and
 * the statistics are both reached through SaveMaster, so what a test does to one shows in the
 * other. Initialize is the step that joins them: it checks the lists against the definitions and
 * binds tasks to counters. The tests therefore differ mainly in what happens before that call and
 * what after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/content/FieldList.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/support/LibraryFixture.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {
namespace {

class AchievementsDataTest : public test::MinimalLibraryTest {
protected:
  void SetUp() override {
    test::MinimalLibraryTest::SetUp();
    // The records sit behind static accessors and would carry over from one test to the next, so
    // they are reset on both sides of a test. The order in TearDown mirrors this one: the records
    // go before the library they refer to.
    SaveMaster::Reset();
  }
  void TearDown() override {
    SaveMaster::Reset();
    test::MinimalLibraryTest::TearDown();
  }
  // Searches GetTaskList, which leaves out tasks without a definition, so null can also mean that
  // the entry is stored but hidden; List shows those. The pointer leads into the record, so look
  // the task up again after a call that rebuilds or advances the lists.
  static TaskData* Find(AchievementsData& record, TaskGroup group, const std::string& name) {
    for (auto* task : record.GetTaskList(group)) {
      if (task->taskObjectName() == name) {
        return task;
      }
    }
    return nullptr;
  }
  AchievementsData& record() { return SaveMaster::achievementsData(); }
  StatisticsData& statistics() { return SaveMaster::statisticsData(); }
};

TEST_F(AchievementsDataTest, InitializeFillsEveryListFromTheDefinitions) {
  record().Initialize();
  for (TaskGroup group : {TaskGroup::DailyTask, TaskGroup::WeeklyTask, TaskGroup::Achievements,
                          TaskGroup::NewPlayerBenefits}) {
    EXPECT_EQ(record().List(group).size(), SOLibrary::GetTasks(group).size());
    for (const auto& task : record().List(group)) {
      EXPECT_EQ(task.taskStage(), 1);
      EXPECT_EQ(task.taskSO()->taskGroup(), group);
    }
  }
  // Sorted by display order.
  const auto daily = record().GetTaskList(TaskGroup::DailyTask);
  // Starts at the second task because each is compared with the one before it; equal display
  // orders are allowed.
  for (std::size_t i = 1; i < daily.size(); ++i) {
    EXPECT_LE(daily[i - 1]->taskSO()->displayOrder(), daily[i]->taskSO()->displayOrder());
  }
}

TEST_F(AchievementsDataTest, RelativeTasksCountFromTheirStartAndAbsoluteOnesFromTheCounter) {
  for (int i = 0; i < 7; ++i) {
    statistics().AddDaysLoggedIn();
  }
  // Seven cards were played before the lists were made.
  for (int i = 0; i < 7; ++i) {
    statistics().AddCardPlayed(CardBattleData(CardData("JaguarWarrior", 1, -1)));
  }
  record().Initialize();
  TaskData* daily = Find(record(), TaskGroup::DailyTask, "PlayCardsDaily");
  TaskData* achievement = Find(record(), TaskGroup::Achievements, "PlayCardsAchievement");
  TaskData* weekly = Find(record(), TaskGroup::WeeklyTask, "PlayCardsWeekly");
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(achievement, nullptr);
  ASSERT_NE(weekly, nullptr);
  // The 7 cards already played became the daily task's starting amount, so it shows 7 - 7 = 0,
  // while the achievement counts from zero and shows all 7.
  EXPECT_EQ(daily->progressAmount(), 0);
  EXPECT_EQ(achievement->progressAmount(), 7);

  // Three tasks name the one counter; its slot serves the one bound last, the achievement. The
  // others keep their stored progress until they are bound again.
  for (int i = 0; i < 20; ++i) {
    statistics().AddCardPlayed(CardBattleData(CardData("JaguarWarrior", 1, -1)));
  }
  // 7 + 20 = 27 arrives without another Initialize, because the achievement holds the counter's
  // slot.
  EXPECT_EQ(achievement->progressAmount(), 27);
  EXPECT_EQ(daily->progressAmount(), 0);
  EXPECT_EQ(weekly->progressAmount(), 0);
  // Binding again reads the counter afresh: 27 - 7 at the start = 20. The weekly task shows the
  // full 20, the daily one stops at its target of 15.
  record().Initialize();
  daily = Find(record(), TaskGroup::DailyTask, "PlayCardsDaily");
  weekly = Find(record(), TaskGroup::WeeklyTask, "PlayCardsWeekly");
  EXPECT_EQ(daily->progressAmount(), 15);  // cut at its target
  EXPECT_TRUE(daily->rewardClaimable());
  EXPECT_EQ(weekly->progressAmount(), 20);
}

TEST_F(AchievementsDataTest, ClaimingMovesAchievementsOnAndCountsFullDays) {
  record().Initialize();
  // The levels are reported one by one after Initialize, so the progress has to come through the
  // bound counter. Twelve are enough for stage 1, while stage 2 asks for 25.
  for (int level = 1; level <= 12; ++level) {
    statistics().SetCampaignLevelsCleared(level);
  }
  TaskData* campaign = Find(record(), TaskGroup::Achievements, "WinCampaignBattlesAchievement");
  ASSERT_NE(campaign, nullptr);
  EXPECT_TRUE(campaign->rewardClaimable());
  campaign->SetRewardClaimed();
  // A copy is passed on because the call changes the list that campaign points into; the task is
  // looked up again afterwards for the same reason.
  const TaskData claimed(*campaign);
  record().CreateNextAchievementStage(claimed);
  campaign = Find(record(), TaskGroup::Achievements, "WinCampaignBattlesAchievement");
  EXPECT_EQ(campaign->taskStage(), 2);
  EXPECT_EQ(campaign->targetAmount(), 25);
  EXPECT_FALSE(campaign->rewardClaimed());
  // The benefit follows the campaign's second event and counts too.
  EXPECT_TRUE(Find(record(), TaskGroup::NewPlayerBenefits, "ClearCampaignLevelBenefit")->rewardClaimable());

  // Claims each daily task whatever its progress: the check for a full day looks at the claims,
  // and one call adds one day to the statistics.
  for (auto& task : record().List(TaskGroup::DailyTask)) {
    task.SetRewardClaimed();
  }
  record().CheckIfAllDailyTasksAreCompleted();
  EXPECT_EQ(statistics().allDailyTasksCompleted(), 1);
}

TEST_F(AchievementsDataTest, ASavedListIsValidatedAgainstTheLibrary) {
  // The daily list holds one usable entry and three problem cases: a name without a definition, a
  // second entry for the same task, and a task that belongs to the achievements.
  const auto text = nlohmann::json::parse(R"({
    "_dailyTasksData": [
      {"_taskObjectName":"Gone","_progressAmount":3,"_targetAmount":5,"_taskStage":1},
      {"_taskObjectName":"PlayCardsDaily","_amountAtStart":4,"_progressAmount":1,"_targetAmount":15,"_taskStage":1},
      {"_taskObjectName":"PlayCardsDaily","_amountAtStart":0,"_progressAmount":9,"_targetAmount":15,"_taskStage":1},
      {"_taskObjectName":"PlayCardsAchievement","_taskStage":1}
    ],
    "_achievementsData": [
      {"_taskObjectName":"PlayCardsAchievement","_taskStage":1,"_targetAmount":500,"_rewardClaimed":true}
    ],
    "_lastRefreshTime":"2026-12-28T23:59:00.0000000"
  })");
  FieldList::Load(text, record(), "AchievementsData");
  // Played before Initialize, so the progress is worked out from the counter and the stored
  // starting amount instead of the stored progress of 1.
  for (int i = 0; i < 6; ++i) {
    statistics().AddCardPlayed(CardBattleData(CardData("Firebolt", 1, -1)));
  }
  record().Initialize();
  const auto& daily = record().List(TaskGroup::DailyTask);
  EXPECT_EQ(std::count_if(daily.begin(), daily.end(), [](const TaskData& t) { return t.taskObjectName() == "PlayCardsDaily"; }), 1);
  EXPECT_EQ(Find(record(), TaskGroup::DailyTask, "Gone"), nullptr) << "nothing shows a task without its definition";
  EXPECT_EQ(std::count_if(daily.begin(), daily.end(), [](const TaskData& t) { return t.taskObjectName() == "Gone"; }), 1)
      << "but its progress is kept";
  // This also tells which duplicate survived: the first started at 4 and gives 2, the second
  // started at 0 and would give 6.
  EXPECT_EQ(Find(record(), TaskGroup::DailyTask, "PlayCardsDaily")->progressAmount(), 2);  // 6 - 4 at start
  // The one extra entry is "Gone". The misplaced achievement was dropped, and daily tasks absent
  // from the save were added from their definitions.
  EXPECT_EQ(daily.size(), SOLibrary::GetTasks(TaskGroup::DailyTask).size() + 1);
  // The claimed achievement moved on at start-up.
  EXPECT_EQ(Find(record(), TaskGroup::Achievements, "PlayCardsAchievement")->taskStage(), 2);
  EXPECT_EQ(record().lastRefreshTime(), DateTime(2026, 12, 28, 23, 59));

  // Comparing the written JSON covers each saved field at once; a value lost or altered by the
  // load would show as a difference.
  const auto written = FieldList::Write<nlohmann::ordered_json>(record());
  AchievementsData back;
  FieldList::Load(written, back, "AchievementsData");
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(back), written);
}

// Content without its task definitions (a missing or emptied task folder) must not cost the player
// the progress of every task and achievement: the saved lists come back as they were.
TEST_F(AchievementsDataTest, TasksWhoseDefinitionsAreMissingAreKeptAsTheyAre) {
  record().Initialize();
  for (int level = 1; level <= 12; ++level) {
    statistics().SetCampaignLevelsCleared(level);
  }
  Find(record(), TaskGroup::Achievements, "WinCampaignBattlesAchievement")->SetRewardClaimed();
  // Taken after the claim, so the comparison covers a claimed achievement as well as plain
  // progress. With its definition present, Initialize would have moved that achievement to its
  // next stage.
  const auto before = FieldList::Write<nlohmann::ordered_json>(record());
  ASSERT_FALSE(record().List(TaskGroup::Achievements).empty());

  SOLibrary::Reset();  // no task definitions at all
  engine::LogCapture log;
  record().Initialize();
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(record()), before);
  // The entries are still in List, as the equal JSON shows, but GetTaskList hides them because
  // there is no definition to display.
  EXPECT_TRUE(record().GetTaskList(TaskGroup::Achievements).empty());
  EXPECT_TRUE(log.Contains("name no task definition; kept as they are"));
}

}  // namespace
}  // namespace vestrel
