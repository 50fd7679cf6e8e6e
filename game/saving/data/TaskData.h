#pragma once

#include <memory>
#include <string>

#include "engine/events/Callback.h"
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
  // the binding along, so lists of tasks may grow. A destroyed task leaves its slot answering
  // nobody until the next task binds it.
  TaskData(const TaskData& other);
  TaskData& operator=(const TaskData& other);
  TaskData(TaskData&& other) noexcept;
  TaskData& operator=(TaskData&& other) noexcept;
  ~TaskData();

  // The definition, or none when the library no longer has it.
  const TaskSO* taskSO() const;
  // Not claimed and the target reached (at or below it for a rank task).
  bool rewardClaimable() const;
  bool targetReached() const;
  // The progress bar's fill, 0 to 1.
  float progressFill() const;

  // Follows the definition's counter by assigning its slot, which holds one task: binding replaces
  // whatever task followed that counter before.
  void SetListener();
  // Recomputes the progress from the counter, then tells ProgressUpdated.
  void UpdateProgress();
  // The same without telling anyone: for readers of an instance that may have lost its slot.
  void RecomputeProgress();
  void Initialize();
  void SetRewardClaimed();
  bool HasNextStage() const;

  // One listener: an assignment replaces the one before.
  engine::Callback<> ProgressUpdated;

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
  void TakeBinding(TaskData& other);
  // What the slot's listener reaches: this instance, moved along with it; the slot holds it weakly.
  std::shared_ptr<TaskData*> _binding;
};

}  // namespace vestrel
