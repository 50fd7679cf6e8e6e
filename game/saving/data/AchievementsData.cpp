/*
 * Keeps the saved task lists in step with the definitions in SOLibrary and carries tasks from
 * refresh to claim. Initialize repairs the loaded lists and then moves claimed achievements on.
 * RefreshIfDue rebuilds the daily and weekly lists when the date or week differs from the last
 * check. GetTaskList hands out pointers into the lists, and ClaimTask works on such an entry in
 * place. Rebuilding a list or advancing an achievement raises TasksChanged with the group.
 */
#include "game/saving/data/AchievementsData.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

AchievementsData::AchievementsData() {
  _dailyTasksData.reserve(5);
  _weeklyTasksData.reserve(10);
  _achievementsData.reserve(20);
  _NPBTasksData.reserve(5);
}

AchievementsData::Tasks& AchievementsData::List(TaskGroup group) {
  switch (group) {
    case TaskGroup::WeeklyTask:
      return _weeklyTasksData;
    case TaskGroup::Achievements:
      return _achievementsData;
    case TaskGroup::NewPlayerBenefits:
      return _NPBTasksData;
    case TaskGroup::DailyTask:
    // An unknown group value falls to the daily list, so there is a list to refer to in every
    // case.
    default:
      return _dailyTasksData;
  }
}

const AchievementsData::Tasks& AchievementsData::List(TaskGroup group) const {
  return const_cast<AchievementsData*>(this)->List(group);
}

void AchievementsData::Initialize() {
  ValidateTasks(_dailyTasksData, TaskGroup::DailyTask);
  ValidateTasks(_weeklyTasksData, TaskGroup::WeeklyTask);
  ValidateTasks(_achievementsData, TaskGroup::Achievements);
  ValidateTasks(_NPBTasksData, TaskGroup::NewPlayerBenefits);
  CheckForNewAchievementStages(_achievementsData);
}

void AchievementsData::ValidateTasks(Tasks& list, TaskGroup group) {
  // A task that sits in the wrong list, or that names a definition a second time (a hand-edited
  // or damaged save), goes. One whose definition cannot be found stays as it is: the content may
  // be incomplete (a missing task folder), and the player's progress must survive until it is back.
  std::vector<std::string> seen;
  std::size_t undefined = 0;
  // Names are noted as the list is walked, so the first entry of a name stays and later ones go.
  // Entries without a definition are counted but not noted.
  std::erase_if(list, [&](const TaskData& task) {
    const TaskSO* definition = task.taskSO();
    if (definition == nullptr) {
      ++undefined;
      return false;
    }
    if (definition->taskGroup() != group ||
        std::find(seen.begin(), seen.end(), task.taskObjectName()) != seen.end()) {
      return true;
    }
    seen.push_back(task.taskObjectName());
    return false;
  });
  if (undefined > 0) {
    spdlog::warn("AchievementsData: {} saved task(s) of group {} name no task definition; kept as they are",
                 undefined, static_cast<int>(group));
  }
  // Adds what the walk did not find. With definitions A, B and C and saved tasks A, A, X and B,
  // where X has no definition, the list becomes A, X, B and then C at stage 1.
  for (const TaskSO* definition : SOLibrary::GetTasks(group)) {
    if (std::find(seen.begin(), seen.end(), definition->objectName()) == seen.end()) {
      list.emplace_back(*definition, 1);
    }
  }
  // Runs after the removals and additions, because both can move entries to another place in
  // memory; here the list has its final shape.
  for (auto& task : list) {
    task.Initialize();
  }
}

void AchievementsData::CheckForNewAchievementStages(Tasks& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].rewardClaimed() && list[i].HasNextStage()) {
      const TaskData claimed(list[i]);
      CreateNextAchievementStage(claimed);
    }
  }
}

// Replaces the whole list at stage 1, so earlier progress and claims in it go, and pointers from
// GetTaskList to its entries become invalid. Listeners are told only when the new list is
// complete.
void AchievementsData::CreateList(TaskGroup group) {
  Tasks& list = List(group);
  list.clear();
  for (const TaskSO* definition : SOLibrary::GetTasks(group)) {
    list.emplace_back(*definition, 1);
  }
  TasksChanged.Invoke(group);
}

void AchievementsData::CreateDailyTasks() { CreateList(TaskGroup::DailyTask); }
void AchievementsData::CreateWeeklyTasks() { CreateList(TaskGroup::WeeklyTask); }

// Finds the entry by name among the achievements only and overwrites it, so it keeps its place and
// pointers to it stay valid: a claimed stage 2 becomes stage 3. A task of another list finds no
// match and changes nothing, but the event is still raised.
void AchievementsData::CreateNextAchievementStage(const TaskData& taskData) {
  const auto it = std::find_if(_achievementsData.begin(), _achievementsData.end(), [&](const TaskData& task) {
    return task.taskObjectName() == taskData.taskObjectName();
  });
  const TaskSO* definition = taskData.taskSO();
  if (it != _achievementsData.end() && definition != nullptr) {
    *it = TaskData(*definition, taskData.taskStage() + 1);
  }
  TasksChanged.Invoke(TaskGroup::Achievements);
}

// Sorts pointers, not the tasks, so the saved order stays as it is. The pointers hold only until
// the list is rebuilt or grows.
std::vector<TaskData*> AchievementsData::GetTaskList(TaskGroup group) {
  std::vector<TaskData*> tasks;
  for (auto& task : List(group)) {
    // Kept for the save only: nothing can show or claim a task without its definition.
    if (task.taskSO() != nullptr) {
      tasks.push_back(&task);
    }
  }
  const auto order = [](const TaskData* task) {
    const TaskSO* definition = task->taskSO();
    return definition != nullptr ? definition->displayOrder() : 0;
  };
  std::stable_sort(tasks.begin(), tasks.end(), [&](const TaskData* a, const TaskData* b) { return order(a) < order(b); });
  return tasks;
}

void AchievementsData::RefreshProgress(TaskGroup group) {
  for (TaskData& task : List(group)) {
    task.RecomputeProgress();
  }
}

bool AchievementsData::IsAnyTaskClaimable(TaskGroup group) {
  RefreshProgress(group);
  const Tasks& list = List(group);
  return std::any_of(list.begin(), list.end(), [](const TaskData& task) { return task.rewardClaimable(); });
}

void AchievementsData::CheckIfAllDailyTasksAreCompleted() const {
  if (std::all_of(_dailyTasksData.begin(), _dailyTasksData.end(), [](const TaskData& t) { return t.rewardClaimed(); })) {
    SaveMaster::statisticsData().AddAllDailyTasksCompleted();
  }
}

void AchievementsData::CheckIfAllNPBTasksAreCompleted() const {
  if (std::all_of(_NPBTasksData.begin(), _NPBTasksData.end(), [](const TaskData& t) { return t.rewardClaimed(); })) {
    SaveMaster::statisticsData().SetAllNPBTasksCompleted();
  }
}

bool AchievementsData::IsSameIsoWeek(const DateTime& a, const DateTime& b) {
  // The week number alone repeats every year, and 31 December can sit in week 1 of the next
  // week-year: both halves of the pair count.
  return a.isoWeekYear() == b.isoWeekYear() && a.isoWeekOfYear() == b.isoWeekOfYear();
}

// Tests for a difference, not for a later time, so a clock set back also rebuilds. From Sunday 31
// December 2023 to Monday 1 January 2024 both lists are due (week 52 of 2023, week 1 of 2024);
// from that Monday to Tuesday only the daily one.
AchievementsData::Refresh AchievementsData::RefreshIfDue(const DateTime& now) {
  Refresh refresh;
  if (!IsSameIsoWeek(now, _lastRefreshTime)) {
    CreateWeeklyTasks();
    refresh.weekly = true;
  }
  if (now.date() != _lastRefreshTime.date()) {
    CreateDailyTasks();
    refresh.daily = true;
  }
  // Stored after both tests, which need the previous check's time.
  _lastRefreshTime = now;
  return refresh;
}

AchievementsData::Claim AchievementsData::ClaimTask(TaskData& task) {
  Claim claim;
  if (!task.rewardClaimable()) {
    return claim;
  }
  const TaskSO* definition = task.taskSO();
  // Marked before the daily check below, which counts this task among the claimed ones.
  task.SetRewardClaimed();
  claim.claimed = true;
  // Taken before the next stage overwrites the task; afterwards the caller's reference shows the
  // new stage.
  claim.reward = task.itemReward();
  if (definition != nullptr && definition->taskGroup() == TaskGroup::DailyTask) {
    CheckIfAllDailyTasksAreCompleted();
  }
  if (task.HasNextStage()) {
    // Copied first: the next stage replaces the claimed instance in place.
    const TaskData claimed(task);
    CreateNextAchievementStage(claimed);
    // Only the achievements list is advanced, so a staged task of another group reports false.
    claim.nextStageCreated = definition != nullptr && definition->taskGroup() == TaskGroup::Achievements;
  }
  return claim;
}

}  // namespace vestrel
