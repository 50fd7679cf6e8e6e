#pragma once

#include <memory>

#include "game/action_available/ActionAvailableHandler.h"
#include "game/tasks/TaskGroup.h"

namespace vestrel {

class AchievementsData;

// Marks a task list while one of its tasks can be claimed. It follows the list's renewal and each
// task's progress (each task's ProgressUpdated is assigned to it).
class ActionAvailableHandlerTasks : public ActionAvailableHandler {
public:
  ActionAvailableHandlerTasks() = default;
  ActionAvailableHandlerTasks(const ActionAvailableHandlerTasks& other)
      : ActionAvailableHandler(other), _taskGroup(other._taskGroup) {}
  ~ActionAvailableHandlerTasks() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableHandlerTasks>(*this); }

  void SetTaskGroup(TaskGroup taskGroup) { _taskGroup = taskGroup; }
  void UpdateMark() override;

  void SetListenersToTasks();
  void RemoveListenersFromTasks();
  void TasksChanged(TaskGroup taskGroup);

protected:
  void SetListeners() override;
  void RemoveListeners() override;

private:
  TaskGroup _taskGroup = TaskGroup::DailyTask;
  AchievementsData* _achievements = nullptr;
};

}  // namespace vestrel
