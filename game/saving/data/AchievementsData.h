#pragma once

#include <functional>
#include <vector>

#include "engine/events/Event.h"
#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/saving/data/TaskData.h"
#include "game/tasks/TaskGroup.h"

namespace vestrel {

// The player's four task lists (daily, weekly, achievements, new-player benefits) and the time of
// the last refresh check. The lists are validated against the task definitions when the library
// starts; the home hub's screens refresh, show and claim them.
class AchievementsData {
public:
  using Tasks = std::vector<TaskData>;

  AchievementsData();

  // Keeps tasks whose definition cannot be found as they are (logged), drops misplaced and repeated
  // ones, adds stage 1 of new definitions, binds every task to its counter; then moves claimed
  // achievements to their next stage.
  void Initialize();
  void ValidateTasks(Tasks& list, TaskGroup group);
  void CheckForNewAchievementStages(Tasks& list);
  void CreateDailyTasks();
  void CreateWeeklyTasks();
  void CreateNextAchievementStage(const TaskData& taskData);

  // The group's tasks that have a definition, in its display order (equal orders keep list order).
  std::vector<TaskData*> GetTaskList(TaskGroup group);
  // A counter's slot serves the one task bound last; the others of a list catch up here, from the
  // counter and their start amounts. Screens and marks read a list through this.
  void RefreshProgress(TaskGroup group);
  // On progress refreshed first.
  bool IsAnyTaskClaimable(TaskGroup group);
  void CheckIfAllDailyTasksAreCompleted() const;
  void CheckIfAllNPBTasksAreCompleted() const;
  void SetLastRefreshTime(const DateTime& dateTime) { _lastRefreshTime = dateTime; }

  // What a refresh check rebuilt.
  struct Refresh {
    bool daily = false;
    bool weekly = false;
  };
  // The daily and weekly rebuild at now (the game clock): the weekly list on another ISO week
  // (week-year and week number), the daily list on another calendar date; now becomes the last
  // check either way.
  Refresh RefreshIfDue(const DateTime& now);
  static bool IsSameIsoWeek(const DateTime& a, const DateTime& b);

  // What claiming a task gave.
  struct Claim {
    bool claimed = false;
    ItemData reward;
    // An achievement moved on to its next stage, at the same place in its list.
    bool nextStageCreated = false;
  };
  // Claims a claimable task of one of the lists: marks it claimed, counts a full day of daily tasks
  // and moves an achievement on. The caller puts the reward into the inventory. A task that is not
  // claimable is refused.
  Claim ClaimTask(TaskData& task);

  Tasks& List(TaskGroup group);
  const Tasks& List(TaskGroup group) const;

  engine::Event<TaskGroup> TasksChanged;

#define VESTREL_ACHIEVEMENTS_DATA_FIELDS(FIELD) \
  FIELD(Tasks, dailyTasksData, {})               \
  FIELD(Tasks, weeklyTasksData, {})              \
  FIELD(Tasks, achievementsData, {})             \
  FIELD(Tasks, NPBTasksData, {})                 \
  FIELD(DateTime, lastRefreshTime, {})
  VESTREL_RECORD_FIELDS(AchievementsData, VESTREL_ACHIEVEMENTS_DATA_FIELDS);

  void CreateList(TaskGroup group);
};

}  // namespace vestrel
