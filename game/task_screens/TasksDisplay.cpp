/*
 * Drives the tasks screen: it picks the task list of the selected tab, hands the tasks to a fixed
 * pool of rows by position and sets the countdown. Opening the screen and each clock tick go
 * through RefreshIfNextDay, which rebuilds due lists and redraws. ShowTab stores the index before
 * the list is fetched, and SetUI takes the countdown's group from the tasks it just drew, so tab,
 * list and countdown stay in step.
 */
#include "game/task_screens/TasksDisplay.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/TaskData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/task_screens/TaskDisplay.h"
#include "game/tasks/TaskSO.h"
#include "game/ui/general/RefreshInText.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// Index 0 and any unexpected index fall to the daily list. The order must match the tab headers.
TaskGroup GroupOfTab(int index) {
  switch (index) {
    case 1: return TaskGroup::WeeklyTask;
    case 2: return TaskGroup::Achievements;
    default: return TaskGroup::DailyTask;
  }
}

}  // namespace

void TasksDisplay::RemapReferences(const engine::CloneMap& map) {
  CanvasDisplay::RemapReferences(map);
  map.Remap(_textHeaders);
  map.Remap(_refreshInText);
  for (auto& row : _taskDisplays) map.Remap(row);
}

void TasksDisplay::SetupTasks(TextHeaders* textHeaders, RefreshInText* refreshInText,
                              std::vector<TaskDisplay*> taskDisplays) {
  _textHeaders = textHeaders;
  _refreshInText = refreshInText;
  _taskDisplays.clear();
  for (TaskDisplay* row : taskDisplays) {
    _taskDisplays.emplace_back(row);
    row->RewardsClicked = [](const ItemData& reward) { AddRewards(reward); };
    // The row asks for a redraw of itself alone, so the other rows are left as they are.
    row->NewAchievementCreated = [this](TaskDisplay* display) { UpdateSingleTaskUI(display); };
  }
  if (textHeaders != nullptr) {
    textHeaders->HeaderClicked = [this](int index) { ShowTab(index); };
  }
}

void TasksDisplay::OnAfterEnable() {
  // Removing first keeps a single subscription when the screen is enabled twice without a disable
  // between.
  TimeSystem::TimeUpdated.Remove(this);
  TimeSystem::TimeUpdated.Add(this, [this] { RefreshIfNextDay(); });
  RefreshIfNextDay();
  // The header moves silently, since ShowTab follows directly and a click event would draw the tab
  // once more.
  if (_textHeaders.get() != nullptr) _textHeaders->MoveToTabWithoutClickEvent(_currentIndex);
  ShowTab(_currentIndex);
}

void TasksDisplay::OnAfterDisable() { TimeSystem::TimeUpdated.Remove(this); }

bool TasksDisplay::RefreshTasksIfNextDay() {
  const auto refresh = SaveMaster::achievementsData().RefreshIfDue(TimeSystem::currentDateTime());
  return refresh.daily || refresh.weekly;
}

void TasksDisplay::RefreshIfNextDay() {
  if (RefreshTasksIfNextDay()) {
    UpdateUI();
  } else {
    UpdateRefreshInText();
  }
}

void TasksDisplay::ShowTab(int index) {
  _currentIndex = std::clamp(index, 0, 2);
  SetUI(GetCurrentTabTaskDataList());
}

void TasksDisplay::UpdateUI() { ShowTab(_currentIndex); }

std::vector<TaskData*> TasksDisplay::GetCurrentTabTaskDataList() const {
  auto& achievements = SaveMaster::achievementsData();
  const TaskGroup group = GroupOfTab(_currentIndex);
  // Progress is refreshed first, as the rows draw from the tasks returned below.
  achievements.RefreshProgress(group);
  return achievements.GetTaskList(group);
}

void TasksDisplay::SetUI(const std::vector<TaskData*>& list) {
  for (std::size_t k = 0; k < _taskDisplays.size(); ++k) {
    TaskDisplay* row = _taskDisplays[k].get();
    if (row == nullptr) continue;
    // With 20 rows and 6 tasks, rows 0 to 5 are drawn and rows 6 to 19 hidden.
    const bool shown = k < list.size();
    row->gameObject().SetActive(shown);
    if (shown) row->SetUI(list[k]);
  }
  // An empty list, or a first task without a definition, counts as achievements, which hides the
  // countdown.
  _lastTaskGroup = TaskGroup::Achievements;
  if (!list.empty()) {
    if (const TaskSO* definition = list.front()->taskSO()) _lastTaskGroup = definition->taskGroup();
  }
  UpdateRefreshInText();
}

void TasksDisplay::UpdateRefreshInText() {
  RefreshInText* countdown = _refreshInText.get();
  if (countdown == nullptr) return;
  switch (_lastTaskGroup) {
    case TaskGroup::DailyTask:
      countdown->gameObject().SetActive(true);
      countdown->SetText(TimeSystem::GetTimeUntilNextDay());
      break;
    case TaskGroup::WeeklyTask:
      countdown->gameObject().SetActive(true);
      countdown->SetText(TimeSystem::GetTimeUntilNextWeek());
      break;
    default:
      countdown->gameObject().SetActive(false);
      break;
  }
}

void TasksDisplay::UpdateSingleTaskUI(TaskDisplay* taskDisplay) {
  const auto list = GetCurrentTabTaskDataList();
  for (std::size_t k = 0; k < _taskDisplays.size(); ++k) {
    // The row's position picks its task; a position past the end of the list leaves the row
    // unchanged.
    if (_taskDisplays[k].get() == taskDisplay && k < list.size()) {
      taskDisplay->SetUI(list[k]);
      return;
    }
  }
}

void TasksDisplay::AddRewards(const ItemData& itemData) {
  // An invalid item adds nothing to the inventory, but the collect sound still plays.
  if (itemData.isValid()) SaveMaster::inventory().AddItem(itemData);
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Collect);
}

}  // namespace vestrel
