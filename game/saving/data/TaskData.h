#pragma once

#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class TaskSO;

// One task instance of a task list: a definition at a stage, following one statistics counter,
// with its progress towards the stage's target and the stage's reward.
class TaskData {
public:
  TaskData() = default;
  // A new instance: counts from now (relative tasks) or from the counter itself (absolute ones),
  // and binds itself to its counter.
  TaskData(const TaskSO& taskSO, int taskStage);
  TaskData(std::string taskObjectName, int progressAmount, int targetAmount, int taskStage, ItemData itemReward,
           bool rewardClaimed);
  // A copy carries the saved fields only and follows no counter until initialised; a move takes
  // the binding along, so lists of tasks may grow.
  TaskData(const TaskData& other);
  TaskData& operator=(const TaskData& other);
  TaskData(TaskData&& other) noexcept;
  TaskData& operator=(TaskData&& other) noexcept;
  ~TaskData();

  // The definition, or none when the library no longer has it.
  const TaskSO* taskSO() const;
  bool rewardClaimable() const { return !_rewardClaimed && _progressAmount >= _targetAmount; }

  // Follows the definition's counter; any number of tasks may follow one counter.
  void SetListener();
  void UpdateProgress();
  void Initialize();
  void SetRewardClaimed();
  bool HasNextStage() const;

  // One listener: an assignment replaces the one before.
  std::function<void()> ProgressUpdated;

#define VESTREL_TASK_DATA_FIELDS(FIELD)  \
  FIELD(std::string, taskObjectName, {})  \
  FIELD(int, amountAtStart, 0)            \
  FIELD(int, progressAmount, 0)           \
  FIELD(int, targetAmount, 0)             \
  FIELD(int, taskStage, 1, AtLeast(1))    \
  FIELD(ItemData, itemReward, {})         \
  FIELD(bool, rewardClaimed, false)
  VESTREL_RECORD_FIELDS(TaskData, VESTREL_TASK_DATA_FIELDS);

  void Unbind();
  engine::Event<>* _boundEvent = nullptr;
  engine::EventToken _binding;
};

}  // namespace vestrel
