/*
 * Checks how a task's progress follows the statistics counters: which counter each kind reads, how
 * relative and absolute modes differ, and which task a counter updates when several want it. Each
 * test loads a scratch library with just the tasks it needs. Most then reset the save, initialize
 * the lists and raise counters, reading progress without a refresh so that the live binding itself
 * is tested. A counter's slot holds one task, the last one bound, so the order in which lists are
 * built decides the results. The last tests cover ranks, where a lower number is better, and the
 * fill of the progress bar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/cards/CardBattleData.h"
#include "game/content/ContentReport.h"
#include "game/cards/CardData.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/tasks/TaskSO.h"
#include "game/support/TaskScratchLibrary.h"

namespace vestrel {
namespace {

using test::TaskFile;
using test::TaskScratchLibrary;

// Searches the current save's list. The pointer is good until that list is rebuilt or the task
// moves to its next stage; null means no such task.
TaskData* Find(TaskGroup group, const std::string& name) {
  for (TaskData* task : SaveMaster::achievementsData().GetTaskList(group)) {
    if (task->taskObjectName() == name) {
      return task;
    }
  }
  return nullptr;
}

// Asks SaveMaster on every call, so after a reset the caller works on the new save's counters.
StatisticsData& Stats() { return SaveMaster::statisticsData(); }

// One call can move two counters: Warrior raises the cards played, Firebolt the cards played and
// the spells played.
void PlayCard(const char* name) { Stats().AddCardPlayed(CardBattleData(CardData(name, 1, -1))); }

// Every kind follows its own counter: one absolute task per kind, each row in a fresh save, the
// counter moved after the lists were made, so only the live binding can carry the change.
TEST(TaskKinds, EachKindFollowsItsCounter) {
  // The action moves the counter in a fresh save; the expected value is the task's progress
  // afterwards.
  struct Row {
    const char* kind;
    std::function<void(StatisticsData&)> act;
    int expected;
  };
  const std::vector<Row> rows = {
      {"ClearCampaignLevelNPBTaskSO", [](auto& s) { s.SetCampaignLevelsCleared(4); }, 4},
      {"ClearCampaignLevelTaskSO", [](auto& s) { s.SetCampaignLevelsCleared(5); }, 5},
      {"ClearRuinsLevelTaskSO", [](auto& s) { s.SetHighestRuinsLevelCleared(3); }, 3},
      {"ClearTempleFloorTaskSO", [](auto& s) { s.SetTempleFloorCleared(6); }, 6},
      {"CollectCocoaGardenTaskSO",
       [](auto& s) {
         // Collected twice to show that the calls add up, where the Set calls in other rows give
         // the value directly.
         s.AddTimesCocoaGardenRewardsCollected();
         s.AddTimesCocoaGardenRewardsCollected();
       },
       2},
      {"CollectMictlanChestsTaskSO", [](auto& s) { s.AddChestsCollectedInMictlan(); }, 1},
      {"CompleteAllDailyTasksTaskSO", [](auto& s) { s.AddAllDailyTasksCompleted(); }, 1},
      {"CreateSecondDeckTaskSO", [](auto& s) { s.SetSecondDeckCardCount(12); }, 12},
      {"DefeatCreaturesTaskSO",
       [](auto& s) {
         for (int i = 0; i < 3; ++i) s.AddCreatureDefeated();
       },
       3},
      {"HireLumberjacksTaskSO", [](auto& s) { s.AddTimesForestWorkersHired(); }, 1},
      {"HireMinersTaskSO", [](auto& s) { s.AddTimesMineWorkersHired(); }, 1},
      {"LoginForDaysTaskSO",
       [](auto& s) {
         s.AddDaysLoggedIn();
         s.AddDaysLoggedIn();
       },
       2},
      {"LoginTodayTaskSO", [](auto&) {}, 1},
      {"ObtainArenaVictoriesTaskSO", [](auto& s) { s.AddArenaBattlesWon(); }, 1},
      {"OpenCardDetailTaskSO", [](auto& s) { s.SetDetailedCardMenuOpened(); }, 1},
      {"OpenCardPacksTaskSO", [](auto& s) { s.AddCardPacksOpened(); }, 1},
      {"PlayCardsTaskSO",
       [](auto&) {
         // The argument is not needed: PlayCard reaches the same statistics through Stats().
         PlayCard("Warrior");
         PlayCard("Firebolt");
       },
       2},
      {"PlayRankedPvPMatchesTaskSO", [](auto& s) { s.AddRankedPvPMatchesPlayed(); }, 1},
      {"PlaySpellCardsTaskSO",
       [](auto&) {
         // The same two cards as for the row that counts all cards, but only the spell counts
         // here, so 1 is expected.
         PlayCard("Warrior");
         PlayCard("Firebolt");
       },
       1},
      {"PurchaseMarketplaceItemsTaskSO", [](auto& s) { s.AddItemsPurchased(); }, 1},
      {"ReachArenaScoreTaskSO", [](auto& s) { s.SetHighestArenaScoreReached(1200); }, 1200},
      {"ReachEstablishmentLevelTaskSO", [](auto& s) { s.SetHighestEstablishmentLevel(4); }, 4},
      {"ReachFinalArenaRankTaskSO", [](auto& s) { s.SetHighestArenaRankReached(40); }, 40},
      {"ReachHeroLevelTaskSO", [](auto& s) { s.SetHeroLevelReached(7); }, 7},
      {"ReachMictlanFloorTaskSO", [](auto& s) { s.SetHighestFloorReached(5); }, 5},
      {"SpendGoldTaskSO", [](auto& s) { s.AddGoldSpent(250); }, 250},
      {"UnlockCardsTaskSO", [](auto& s) { s.SetAmountOfCardsUnlocked(9); }, 9},
      {"UnlockHeroesTaskSO", [](auto& s) { s.SetAmountOfHeroesUnlocked(3); }, 3},
      {"UpgradeCardsToLevel2TaskSO", [](auto& s) { s.SetCardsAtMinLevel2(2); }, 2},
  };
  // The table names every kind the game knows.
  ASSERT_EQ(rows.size(), TaskSO::KindNames().size());

  std::vector<TaskFile> files;
  for (const Row& row : rows) {
    // The new-player kind sits in its own list; the others are achievements.
    const int group = std::string(row.kind) == "ClearCampaignLevelNPBTaskSO" ? 3 : 2;
    // Mode 1 is absolute, so progress is not cut at the target of 1000: the arena score row
    // expects 1200.
    files.push_back({std::string("T_") + row.kind, row.kind, group, 1, {1000}});
  }
  TaskScratchLibrary library("task_kinds", files);
  ASSERT_TRUE(library.loaded);

  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // Clears the counters and the lists of the row before. Initialize must come after it and
    // before the action, so that the task is already bound when its counter moves.
    SaveMaster::Reset();
    auto& record = SaveMaster::achievementsData();
    record.Initialize();
    const TaskGroup group = std::string(row.kind) == "ClearCampaignLevelNPBTaskSO" ? TaskGroup::NewPlayerBenefits
                                                                                     : TaskGroup::Achievements;
    TaskData* task = Find(group, std::string("T_") + row.kind);
    ASSERT_NE(task, nullptr);
    // Not every task starts at 0: the rank task starts at its no-rank value and the login task
    // already stands at 1. The number is kept for the failure message.
    const int before = task->progressAmount();
    row.act(Stats());
    EXPECT_EQ(task->progressAmount(), row.expected) << "from " << before;
  }
  // Done while the scratch library is still loaded, as it is a local that goes at the end of the
  // test.
  SaveMaster::Reset();
}

class TaskProgressTest : public testing::Test {
protected:
  // Gives the next test a fresh save even when an assertion ended this one early.
  void TearDown() override { SaveMaster::Reset(); }
  AchievementsData& record() { return SaveMaster::achievementsData(); }
};

TEST_F(TaskProgressTest, RelativeProgressIsCutAtTheTargetAndAbsoluteIsNot) {
  TaskScratchLibrary library("task_modes", {{"CardsToday", "PlayCardsTaskSO", 0, 0, {2}},
                                            {"CreaturesEver", "DefeatCreaturesTaskSO", 2, 1, {10}}});
  ASSERT_TRUE(library.loaded);
  SaveMaster::Reset();
  // The counters move before the lists exist, which is what separates the modes: the relative task
  // takes 7 as its start, the absolute one starts from 0 and shows all 12 creatures.
  for (int i = 0; i < 7; ++i) PlayCard("Warrior");
  for (int i = 0; i < 12; ++i) Stats().AddCreatureDefeated();
  record().Initialize();
  TaskData* relative = Find(TaskGroup::DailyTask, "CardsToday");
  TaskData* absolute = Find(TaskGroup::Achievements, "CreaturesEver");
  ASSERT_TRUE(relative && absolute);

  // Counted from the 7 cards played before it was made.
  EXPECT_EQ(relative->amountAtStart(), 7);
  EXPECT_EQ(relative->progressAmount(), 0);
  EXPECT_FALSE(relative->rewardClaimable());
  PlayCard("Warrior");
  EXPECT_EQ(relative->progressAmount(), 1);
  PlayCard("Warrior");
  PlayCard("Warrior");
  // The counter stands at 10, so 10 - 7 = 3 is cut to the target of 2, and the fill is 2 / 2.
  EXPECT_EQ(relative->progressAmount(), 2);  // 3 played, cut at the target
  EXPECT_TRUE(relative->rewardClaimable());
  EXPECT_FLOAT_EQ(relative->progressFill(), 1.0f);

  // Claimable at creation and shown as the counter stands, beyond the target.
  EXPECT_EQ(absolute->amountAtStart(), 0);
  EXPECT_EQ(absolute->progressAmount(), 12);
  EXPECT_TRUE(absolute->rewardClaimable());
}

TEST_F(TaskProgressTest, EachCounterServesTheTaskBoundLast) {
  // Two lists follow the cards played; the campaign counter has a second slot for the benefit.
  TaskScratchLibrary library("task_binding", {{"CardsToday", "PlayCardsTaskSO", 0, 0, {50}},
                                              {"CardsEver", "PlayCardsTaskSO", 2, 1, {500}},
                                              {"LevelsEver", "ClearCampaignLevelTaskSO", 2, 1, {10}},
                                              {"LevelsBenefit", "ClearCampaignLevelNPBTaskSO", 3, 1, {3}}});
  ASSERT_TRUE(library.loaded);
  SaveMaster::Reset();
  record().Initialize();  // daily first, the achievements after: the achievement holds the slot
  TaskData* daily = Find(TaskGroup::DailyTask, "CardsToday");
  TaskData* achievement = Find(TaskGroup::Achievements, "CardsEver");
  PlayCard("Warrior");
  EXPECT_EQ(achievement->progressAmount(), 1);
  EXPECT_EQ(daily->progressAmount(), 0);  // lost the slot; keeps its stored progress
  // Readers of a list refresh it from the counter first.
  record().RefreshProgress(TaskGroup::DailyTask);
  EXPECT_EQ(daily->progressAmount(), 1);

  // A rebuilt daily list binds last and takes the counter over.
  record().CreateDailyTasks();
  // The rebuild replaced the old task, so the earlier pointer is not used again.
  daily = Find(TaskGroup::DailyTask, "CardsToday");
  PlayCard("Warrior");
  PlayCard("Warrior");
  // The new daily task started at 1 card, so 3 - 1 = 2. The achievement has lost the slot and
  // keeps the 1 it last stored.
  EXPECT_EQ(daily->progressAmount(), 2);
  EXPECT_EQ(achievement->progressAmount(), 1);
  // Recomputed from the counter when bound again.
  achievement->Initialize();
  EXPECT_EQ(achievement->progressAmount(), 3);

  // One call feeds both campaign tasks, since each has its own slot; a shared slot would leave one
  // of them at 0.
  Stats().SetCampaignLevelsCleared(3);
  EXPECT_EQ(Find(TaskGroup::Achievements, "LevelsEver")->progressAmount(), 3);
  EXPECT_TRUE(Find(TaskGroup::NewPlayerBenefits, "LevelsBenefit")->rewardClaimable());

  // The multi-listener change events still reach every listener alongside the slot.
  int heard = 0;
  Stats().CardsPlayedUpdated.Add([&] { ++heard; });
  Stats().CardsPlayedUpdated.Add([&] { ++heard; });
  PlayCard("Warrior");
  // Two listeners heard one card, each once, and the achievement went from 3 to 4 in the same
  // call.
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(achievement->progressAmount(), 4);

  // Log in today reads 1 without a slot, so the days counter stays with the task counting days.
  TaskScratchLibrary days("task_days", {{"LoginToday", "LoginTodayTaskSO", 0, 1, {1}},
                                        {"Days", "LoginForDaysTaskSO", 2, 1, {7}}});
  ASSERT_TRUE(days.loaded);
  SaveMaster::Reset();
  record().Initialize();
  record().CreateDailyTasks();  // the daily list bound last
  Stats().AddDaysLoggedIn();
  // If the login task had taken the days counter when the daily list was bound, this would still
  // be 0.
  EXPECT_EQ(Find(TaskGroup::Achievements, "Days")->progressAmount(), 1);
  EXPECT_TRUE(Find(TaskGroup::DailyTask, "LoginToday")->rewardClaimable());

}

TEST_F(TaskProgressTest, ABindingFollowsItsTaskThroughMovesAndDiesWithIt) {
  TaskScratchLibrary library("task_moves", {{"CardsEver", "PlayCardsTaskSO", 2, 1, {500}}});
  ASSERT_TRUE(library.loaded);
  SaveMaster::Reset();
  std::vector<TaskData> tasks;
  // A task made from its definition binds itself to its counter, with no list or Initialize call
  // needed.
  tasks.emplace_back(*SOLibrary::GetTaskSO("CardsEver"), 1);
  // Growing the list moves the bound task.
  for (int i = 0; i < 40; ++i) tasks.emplace_back();
  PlayCard("Warrior");
  EXPECT_EQ(tasks.front().progressAmount(), 1);
  // A copy does not follow the counter.
  TaskData copy(tasks.front());
  PlayCard("Warrior");
  EXPECT_EQ(copy.progressAmount(), 1);
  EXPECT_EQ(tasks.front().progressAmount(), 2);
  // Once the bound task is gone, the counter raises into an empty binding.
  tasks.clear();
  PlayCard("Warrior");
  // The third card is counted although no task listens any more, so raising an empty binding does
  // no harm to the counter.
  EXPECT_EQ(Stats().cardsPlayed(), 3);
}

// For ranks the test is turned round: the task is done when the rank is at or below the target,
// and the fill is target / rank instead of rank / target.
TEST_F(TaskProgressTest, ARankTaskCompletesWhenTheRankReachesTheTargetFromAbove) {
  TaskScratchLibrary library("task_rank", {{"Top10", "ReachFinalArenaRankTaskSO", 2, 1, {10, 1}}});
  ASSERT_TRUE(library.loaded);
  SaveMaster::Reset();
  record().Initialize();
  TaskData* rank = Find(TaskGroup::Achievements, "Top10");
  ASSERT_NE(rank, nullptr);
  // No rank yet: 9999 is not "at or below 10".
  EXPECT_EQ(rank->progressAmount(), TaskSO::NO_RANK_REACHED);
  EXPECT_FALSE(rank->rewardClaimable());
  EXPECT_FLOAT_EQ(rank->progressFill(), 0.0f);
  Stats().SetHighestArenaRankReached(40);
  EXPECT_FALSE(rank->rewardClaimable());
  // 10 / 40 = 0.25. Rank 10 then gives 10 / 10 = 1.
  EXPECT_FLOAT_EQ(rank->progressFill(), 0.25f);
  Stats().SetHighestArenaRankReached(10);
  EXPECT_TRUE(rank->rewardClaimable());
  EXPECT_FLOAT_EQ(rank->progressFill(), 1.0f);

  // Stage 2 asks for rank 1.
  ASSERT_TRUE(record().ClaimTask(*rank).nextStageCreated);
  // The claim put stage 2 in the list, so the task is looked up again. The rank of 10 carries
  // over, and against a target of 1 it is not enough.
  rank = Find(TaskGroup::Achievements, "Top10");
  EXPECT_EQ(rank->targetAmount(), 1);
  EXPECT_EQ(rank->progressAmount(), 10);
  EXPECT_FALSE(rank->rewardClaimable());
  Stats().SetHighestArenaRankReached(1);
  EXPECT_TRUE(rank->rewardClaimable());
}

TEST_F(TaskProgressTest, ARankTaskInRelativeModeIsAContentError) {
  test::ScratchContent content("task_rank_relative");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the library reads it.
  std::ofstream(content / "Tasks/In Build/RankRelative.json")
      << R"({"kind":"ReachFinalArenaRankTaskSO","_taskGroup":2,"_calculationMode":0,"_targetAmounts":[10]})";
  ContentReport report;
  SOLibrary::Reset();
  SOLibrary::Initialize(engine::Resources(content.root()), &report);
  const auto& errors = report.errors();
  // Looks for the one expected error among all that were reported, by its kind and a piece of its
  // text, so other findings in the content do not matter.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const auto& issue) {
    return issue.kind == ContentErrorKind::InvalidValue && issue.ToString().find("absolute mode") != std::string::npos;
  }));
  // Drops the definitions loaded from this content, so that later tests do not find them.
  SOLibrary::Reset();
}

TEST(TaskProgressFill, DividesSafely) {
  // Kind and name are enough here: ProgressFill is asked on the definitions directly, with no save
  // or counter, and the other fields keep their defaults.
  TaskScratchLibrary library("task_fill", {{"Cards", "PlayCardsTaskSO"}, {"Rank", "ReachFinalArenaRankTaskSO"}});
  ASSERT_TRUE(library.loaded);
  // Ordinary tasks fill by progress / target, held between 0 and 1: 3 / 5 gives 0.6 and 12 / 10 is
  // cut to 1. A target of 0 must not be divided by; progress 0 then counts as full and negative
  // progress as empty.
  const TaskSO& cards = *SOLibrary::GetTaskSO("Cards");
  // Ranks fill by target / progress: 10 / 20 gives 0.5, and rank 5 is already past 10, so it is
  // full. Ranks of 0 and -1 give 0, and so does a target of 0. The no-rank value gives 0 even
  // against a target of 10000, although 9999 is the smaller number.
  const TaskSO& rank = *SOLibrary::GetTaskSO("Rank");
  const struct {
    const TaskSO* task;
    int progress;
    int target;
    float fill;
  } cases[] = {
      {&cards, 3, 5, 0.6f}, {&cards, 0, 0, 1.0f}, {&cards, -2, 0, 0.0f}, {&cards, -3, 5, 0.0f}, {&cards, 12, 10, 1.0f},
      {&rank, 0, 10, 0.0f}, {&rank, 20, 10, 0.5f}, {&rank, 5, 10, 1.0f}, {&rank, 20, 0, 0.0f}, {&rank, -1, 10, 0.0f},
      {&rank, TaskSO::NO_RANK_REACHED, 10000, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task->objectName() + " " + std::to_string(c.progress) + "/" + std::to_string(c.target));
    EXPECT_FLOAT_EQ(c.task->ProgressFill(c.progress, c.target), c.fill);
  }
}

}  // namespace
}  // namespace vestrel
