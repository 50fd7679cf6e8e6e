/*
 * Listens on two levels: TasksChanged reports a renewed list and ProgressUpdated reports a single
 * task's progress. Both lead to UpdateMark, which asks the achievements record whether a task of
 * the group is claimable.
 */
#include "game/action_available/ActionAvailableHandlerTasks.h"

#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

ActionAvailableHandlerTasks::~ActionAvailableHandlerTasks() { ActionAvailableHandlerTasks::RemoveListeners(); }

void ActionAvailableHandlerTasks::SetListeners() {
  RemoveListeners();
  _achievements = &SaveMaster::achievementsData();
  _achievements->TasksChanged.Add(this, [this](TaskGroup group) { TasksChanged(group); });
  SetListenersToTasks();
}

void ActionAvailableHandlerTasks::RemoveListeners() {
  // The record is used only while it is still the save's current one; otherwise the pointer is
  // merely forgotten.
  if (_achievements != nullptr && _achievements == &SaveMaster::achievementsData()) {
    _achievements->TasksChanged.Remove(this);
    RemoveListenersFromTasks();
  }
  _achievements = nullptr;
}

void ActionAvailableHandlerTasks::SetListenersToTasks() {
  for (TaskData* task : SaveMaster::achievementsData().GetTaskList(_taskGroup)) {
    task->ProgressUpdated = [this] { UpdateMark(); };
  }
}

void ActionAvailableHandlerTasks::RemoveListenersFromTasks() {
  for (TaskData* task : SaveMaster::achievementsData().GetTaskList(_taskGroup)) {
    task->ProgressUpdated = nullptr;
  }
}

void ActionAvailableHandlerTasks::TasksChanged(TaskGroup taskGroup) {
  if (taskGroup != _taskGroup) {
    return;
  }
  // A renewed list can hold tasks without this handler's callback, so they are connected before
  // the mark is evaluated.
  SetListenersToTasks();
  UpdateMark();
}

void ActionAvailableHandlerTasks::UpdateMark() { UpdateUI(SaveMaster::achievementsData().IsAnyTaskClaimable(_taskGroup)); }

}  // namespace vestrel
