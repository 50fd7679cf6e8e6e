/*
 * Checks how the save's task lists are built, rebuilt and moved on as rewards are claimed, without
 * any screen. A scratch library of six small tasks replaces the game's own, so every target, order
 * and reward is known. The fixture loads it, resets the save and initializes the lists; the tests
 * then raise counters in the statistics and read the effect through the achievements record.
 * Claims and rebuilds replace entries in those lists, so tasks are found again by name after such
 * a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/content/DateTime.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/tasks/TaskSO.h"
#include "game/support/TaskScratchLibrary.h"

namespace vestrel {
namespace {

using test::TaskScratchLibrary;

// Owns the scratch library for one test and keeps the save's lists in step with it.
class TaskListsTest : public testing::Test {
protected:
  // Each entry gives name, kind, group, mode, targets and display order. Groups are 0 daily, 1
  // weekly and 2 achievements; mode 0 counts from the task's creation and mode 1 shows the counter
  // as it stands. GoldThisWeek leaves out the order and gets 0.
  TaskListsTest()
      : library("task_lists", {{"CardsToday", "PlayCardsTaskSO", 0, 0, {3}, 1},
                               {"LoginToday", "LoginTodayTaskSO", 0, 1, {1}, 0},
                               {"GoldThisWeek", "SpendGoldTaskSO", 1, 0, {100}},
                               {"Creatures", "DefeatCreaturesTaskSO", 2, 1, {5, 10, 25}, 2},
                               {"Heroes", "UnlockHeroesTaskSO", 2, 1, {2}, 1},
                               {"DailiesDone", "CompleteAllDailyTasksTaskSO", 2, 1, {1}, 0}}) {
    SaveMaster::Reset();
  }
  // This body runs before the library member is destroyed, so the save lets go of its tasks while
  // their definitions are still loaded.
  ~TaskListsTest() override { SaveMaster::Reset(); }

  // The load is checked here because a fatal assertion cannot be used in a constructor. Initialize
  // must follow it, since the lists are made from the loaded library.
  void SetUp() override {
    ASSERT_TRUE(library.loaded);
    record().Initialize();
  }

  AchievementsData& record() { return SaveMaster::achievementsData(); }
  // The pointer leads into the save's own list, so it must not be kept across a rebuild or a stage
  // change. Null means that the group has no such task.
  TaskData* Find(TaskGroup group, const std::string& name) {
    for (TaskData* task : record().GetTaskList(group)) {
      if (task->taskObjectName() == name) return task;
    }
    return nullptr;
  }
  // Adds to the running total: 2 and then 5 cards leave the counter at 7.
  void PlayCards(int count) {
    for (int i = 0; i < count; ++i) SaveMaster::statisticsData().AddCardPlayed(CardBattleData(CardData("Warrior", 1, -1)));
  }

  TaskScratchLibrary library;
};

// The daily list is due when the date differs, forwards or backwards. The weekly list is due when
// the ISO year and week differ; comparing week numbers alone would miss the step from 4 March 2026
// to 10 March 2027, both in week 10.
TEST_F(TaskListsTest, TheListsRebuildOnANewDayAndANewIsoWeek) {
  // Each case: the last check, now, and which lists are rebuilt.
  const struct {
    const char* name;
    DateTime last;
    DateTime now;
    bool daily;
    bool weekly;
  } cases[] = {
      {"same day", DateTime(2026, 3, 4, 8, 0), DateTime(2026, 3, 4, 23, 59, 59), false, false},
      {"next day, same week", DateTime(2026, 3, 4, 23, 59), DateTime(2026, 3, 5, 0, 0), true, false},
      {"back a day (clock set back)", DateTime(2026, 3, 5, 0, 0), DateTime(2026, 3, 4, 12, 0), true, false},
      {"Sunday night to Monday", DateTime(2026, 3, 8, 23, 59), DateTime(2026, 3, 9, 0, 0), true, true},
      // Thursday 31 December and Friday 1 January share ISO week 53 of 2026.
      {"31 December to 1 January in one week", DateTime(2026, 12, 31, 22, 0), DateTime(2027, 1, 1, 9, 0), true, false},
      {"into the first week of 2027", DateTime(2027, 1, 3, 20, 0), DateTime(2027, 1, 4, 7, 0), true, true},
      // 29 December 2025 is already in week 1 of 2026; 1 January 2026 too.
      {"week 1 across the year's turn", DateTime(2025, 12, 29, 10, 0), DateTime(2026, 1, 1, 10, 0), true, false},
      {"week 10 of one year to week 10 of the next", DateTime(2026, 3, 4, 12, 0), DateTime(2027, 3, 10, 12, 0), true,
       true},
      {"first check of a new save", DateTime::MinValue(), DateTime(2026, 3, 4, 12, 0), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record().SetLastRefreshTime(c.last);
    std::vector<TaskGroup> changed;
    // Records which lists are announced and in what order. The listener holds a reference to a
    // vector that lives for one case, so it is removed right after the refresh.
    const auto token = record().TasksChanged.Add([&](TaskGroup group) { changed.push_back(group); });
    const auto refresh = record().RefreshIfDue(c.now);
    record().TasksChanged.Remove(token);
    EXPECT_EQ(refresh.daily, c.daily);
    EXPECT_EQ(refresh.weekly, c.weekly);
    // When both are due, the weekly list is announced before the daily one.
    std::vector<TaskGroup> expected;
    if (c.weekly) expected.push_back(TaskGroup::WeeklyTask);
    if (c.daily) expected.push_back(TaskGroup::DailyTask);
    EXPECT_EQ(changed, expected);
    // The time is stored even when nothing was due or the clock went back, so the next check
    // compares with this one.
    EXPECT_EQ(record().lastRefreshTime(), c.now);
  }
}

TEST_F(TaskListsTest, ARebuiltDailyListCountsFromTheRefreshAndDropsUnclaimedRewards) {
  record().SetLastRefreshTime(DateTime(2026, 3, 4, 12, 0));
  record().CreateDailyTasks();
  PlayCards(2);
  EXPECT_EQ(Find(TaskGroup::DailyTask, "CardsToday")->progressAmount(), 2);
  // Seven cards are now played against a target of 3; the reward is left unclaimed on purpose so
  // that the rebuild has something to drop.
  PlayCards(5);
  EXPECT_TRUE(Find(TaskGroup::DailyTask, "CardsToday")->rewardClaimable());
  record().RefreshIfDue(DateTime(2026, 3, 5, 0, 0, 1));
  // The new task takes the counter's 7 as its start, so progress is 7 - 7 = 0, and one more card
  // gives 8 - 7 = 1.
  TaskData* fresh = Find(TaskGroup::DailyTask, "CardsToday");
  EXPECT_EQ(fresh->amountAtStart(), 7);
  EXPECT_EQ(fresh->progressAmount(), 0);
  EXPECT_FALSE(fresh->rewardClaimable());
  PlayCards(1);
  EXPECT_EQ(fresh->progressAmount(), 1);
}

TEST_F(TaskListsTest, ClaimingAchievementStagesMovesThemOnInPlace) {
  // Thirty is above all three targets (5, 10, 25), so each new stage can be claimed as soon as it
  // is made.
  for (int i = 0; i < 30; ++i) SaveMaster::statisticsData().AddCreatureDefeated();
  auto& list = record().List(TaskGroup::Achievements);
  // Reads the list afresh on each call and returns its size when the task is missing, which the
  // assertion below rules out.
  const auto position = [&] {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].taskObjectName() == "Creatures") return i;
    }
    return list.size();
  };
  const std::size_t at = position();
  ASSERT_LT(at, list.size());

  // The reward starts at 100 and grows by 50 per stage: 100, 100 + 50, 100 + 2 * 50.
  const int expectedRewards[] = {100, 150, 200};
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    TaskData* task = Find(TaskGroup::Achievements, "Creatures");
    EXPECT_EQ(task->taskStage(), stage);
    EXPECT_EQ(task->progressAmount(), 30);  // absolute: the counter, not cut
    ASSERT_TRUE(task->rewardClaimable());
    const auto claim = record().ClaimTask(*task);
    EXPECT_TRUE(claim.claimed);
    EXPECT_EQ(claim.reward, ItemData("Gold", expectedRewards[stage - 1]));
    // Stages 1 and 2 make a successor. Stage 3 is the last, so its claimed task stays in the list.
    EXPECT_EQ(claim.nextStageCreated, stage < 3);
    EXPECT_EQ(position(), at);
  }
  TaskData* last = Find(TaskGroup::Achievements, "Creatures");
  EXPECT_EQ(last->taskStage(), 3);
  EXPECT_TRUE(last->rewardClaimed());
  EXPECT_FALSE(record().ClaimTask(*last).claimed);  // claimed for good

  // A stage not reached cannot be claimed.
  TaskData* heroes = Find(TaskGroup::Achievements, "Heroes");
  EXPECT_FALSE(heroes->rewardClaimable());
  EXPECT_FALSE(record().ClaimTask(*heroes).claimed);
  EXPECT_FALSE(heroes->rewardClaimed());
}

TEST_F(TaskListsTest, AClaimedAchievementNotYetMovedOnMovesOnAtTheNextStart) {
  TaskData* task = Find(TaskGroup::Achievements, "Creatures");
  // Exactly the first target, so the stage that follows starts at 5 of 10 and is not yet done.
  for (int i = 0; i < 5; ++i) SaveMaster::statisticsData().AddCreatureDefeated();
  // Claimed as the app ended, before its next stage was made.
  task->SetRewardClaimed();
  // Stands for the next start: Initialize finds the claimed stage and puts the following one in
  // its place.
  record().Initialize();
  task = Find(TaskGroup::Achievements, "Creatures");
  EXPECT_EQ(task->taskStage(), 2);
  EXPECT_FALSE(task->rewardClaimed());
  EXPECT_EQ(task->targetAmount(), 10);
}

TEST_F(TaskListsTest, ClaimingTheLastDailyTaskCountsAFullDayOnce) {
  PlayCards(3);
  TaskData* login = Find(TaskGroup::DailyTask, "LoginToday");
  TaskData* cards = Find(TaskGroup::DailyTask, "CardsToday");
  ASSERT_TRUE(login->rewardClaimable());  // log in today: done as soon as it exists
  EXPECT_TRUE(record().ClaimTask(*login).claimed);
  // One of the two daily tasks is still unclaimed, so the day does not count yet.
  EXPECT_EQ(SaveMaster::statisticsData().allDailyTasksCompleted(), 0);
  EXPECT_TRUE(record().ClaimTask(*cards).claimed);
  EXPECT_EQ(SaveMaster::statisticsData().allDailyTasksCompleted(), 1);
  // A refused claim must not count the day again, or repeated taps would drive the achievement.
  EXPECT_FALSE(record().ClaimTask(*cards).claimed);
  EXPECT_EQ(SaveMaster::statisticsData().allDailyTasksCompleted(), 1);
  // The achievement on that counter was bound last and follows it.
  EXPECT_TRUE(Find(TaskGroup::Achievements, "DailiesDone")->rewardClaimable());
}

TEST_F(TaskListsTest, TheListsFollowTheLibrary) {
  // The list is sorted by display order; equal orders keep list order.
  const auto daily = record().GetTaskList(TaskGroup::DailyTask);
  // The library names CardsToday first, but its order is 1 and LoginToday's is 0, so the two
  // change places.
  ASSERT_EQ(daily.size(), 2u);
  EXPECT_EQ(daily[0]->taskObjectName(), "LoginToday");
  EXPECT_EQ(daily[1]->taskObjectName(), "CardsToday");
  const auto achievements = record().GetTaskList(TaskGroup::Achievements);
  ASSERT_EQ(achievements.size(), 3u);
  EXPECT_EQ(achievements[0]->taskObjectName(), "DailiesDone");
  EXPECT_EQ(achievements[2]->taskObjectName(), "Creatures");
  // No scratch task belongs to this group; an empty list is a normal answer.
  EXPECT_TRUE(record().GetTaskList(TaskGroup::NewPlayerBenefits).empty());
  EXPECT_TRUE(record().IsAnyTaskClaimable(TaskGroup::DailyTask));  // log in today
  EXPECT_FALSE(record().IsAnyTaskClaimable(TaskGroup::WeeklyTask));
}

}  // namespace
}  // namespace vestrel
