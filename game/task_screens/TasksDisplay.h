#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/items/ItemData.h"
#include "game/tasks/TaskGroup.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class Text;
}

namespace vestrel {

class RefreshInText;
class TaskData;
class TaskDisplay;
class TextHeaders;

// The tasks screen: three tabs (daily tasks, weekly tasks, achievements), one row per task in
// display order and a countdown to the next daily or weekly rebuild. It also runs the rebuild: on
// every opening and on each tick of the game clock while open.
class TasksDisplay : public CanvasDisplay {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TasksDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupTasks(TextHeaders* textHeaders, RefreshInText* refreshInText, std::vector<TaskDisplay*> taskDisplays);

  // The daily and weekly rebuild by the game clock; redraws the tab when a list was rebuilt, else
  // only the countdown. Also called by the home scene's daily changes, with no screen (static).
  void RefreshIfNextDay();
  static bool RefreshTasksIfNextDay();
  void ShowTab(int index);
  void UpdateUI();
  void UpdateRefreshInText();
  void UpdateSingleTaskUI(TaskDisplay* taskDisplay);
  std::vector<TaskData*> GetCurrentTabTaskDataList() const;
  void SetUI(const std::vector<TaskData*>& list);
  static void AddRewards(const ItemData& itemData);

  int currentIndex() const { return _currentIndex; }
  TaskGroup lastTaskGroup() const { return _lastTaskGroup; }
  const std::vector<engine::Ref<TaskDisplay>>& taskDisplays() const { return _taskDisplays; }

  void OnAfterEnable() override;
  void OnAfterDisable() override;

private:
  engine::Ref<TextHeaders> _textHeaders;
  engine::Ref<RefreshInText> _refreshInText;
  std::vector<engine::Ref<TaskDisplay>> _taskDisplays;
  int _currentIndex = 0;
  TaskGroup _lastTaskGroup = TaskGroup::DailyTask;
};

}  // namespace vestrel
