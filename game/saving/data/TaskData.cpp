/*
 * Follows one task's progress towards its target. SetListener puts a callback into the slot its
 * TaskSO names; when the slot fires, UpdateProgress reads the amount again and raises
 * ProgressUpdated. The callback holds only a weak pointer to _binding, a small shared cell with
 * this object's address, so a move redirects it and Unbind silences it.
 */
#include "game/saving/data/TaskData.h"

#include <algorithm>
#include <cstdint>

#include "game/content/FieldList.h"
#include "game/general/SOLibrary.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

// A relative task counts from now: with an amount of 40 at the start and a target of 10, it begins
// at 0. Other tasks, and ranks where lower is better, start from 0 and show the amount itself.
TaskData::TaskData(const TaskSO& taskSO, int taskStage)
    : _taskObjectName(taskSO.objectName()),
      _targetAmount(taskSO.GetTargetAmount(taskStage)),
      _taskStage(taskStage),
      _itemReward(taskSO.GetItemReward(taskStage)) {
  if (taskSO.calculationMode() == CalculationMode::Relative && !taskSO.lowerIsBetter()) {
    _amountAtStart = taskSO.GetAmount();
    _progressAmount = 0;
  } else {
    _amountAtStart = 0;
    _progressAmount = taskSO.GetAmount();
  }
  Initialize();
}

// Only stores the given values; the task follows nothing until SetListener or Initialize is
// called.
TaskData::TaskData(std::string taskObjectName, int progressAmount, int targetAmount, int taskStage,
                   ItemData itemReward, bool rewardClaimed)
    : _taskObjectName(std::move(taskObjectName)),
      _progressAmount(progressAmount),
      _targetAmount(targetAmount),
      _taskStage(taskStage),
      _itemReward(std::move(itemReward)),
      _rewardClaimed(rewardClaimed) {}

// Leaves out _binding and ProgressUpdated, so a copy has no listeners and the original keeps its
// slot.
TaskData::TaskData(const TaskData& other)
    : _taskObjectName(other._taskObjectName),
      _amountAtStart(other._amountAtStart),
      _progressAmount(other._progressAmount),
      _targetAmount(other._targetAmount),
      _taskStage(other._taskStage),
      _itemReward(other._itemReward),
      _rewardClaimed(other._rewardClaimed),
      _unknownFields(other._unknownFields) {}

TaskData& TaskData::operator=(const TaskData& other) {
  if (this != &other) {
    Unbind();
    TaskData copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TaskData::TaskData(TaskData&& other) noexcept : TaskData(static_cast<const TaskData&>(other)) {
  ProgressUpdated = std::move(other.ProgressUpdated);
  TakeBinding(other);
}

TaskData& TaskData::operator=(TaskData&& other) noexcept {
  if (this == &other) {
    return *this;
  }
  Unbind();
  _taskObjectName = std::move(other._taskObjectName);
  _amountAtStart = other._amountAtStart;
  _progressAmount = other._progressAmount;
  _targetAmount = other._targetAmount;
  _taskStage = other._taskStage;
  _itemReward = std::move(other._itemReward);
  _rewardClaimed = other._rewardClaimed;
  _unknownFields = std::move(other._unknownFields);
  ProgressUpdated = std::move(other.ProgressUpdated);
  TakeBinding(other);
  return *this;
}

TaskData::~TaskData() { Unbind(); }

// Writing the new address into the shared cell redirects the callback already in the slot, without
// touching the slot.
void TaskData::TakeBinding(TaskData& other) {
  _binding = std::move(other._binding);
  other._binding.reset();
  if (_binding != nullptr) {
    *_binding = this;
  }
}

const TaskSO* TaskData::taskSO() const { return SOLibrary::GetTaskSO(_taskObjectName); }

void TaskData::Unbind() { _binding.reset(); }

// Unbinds first, so a task whose definition or slot is not found ends up following nothing.
void TaskData::SetListener() {
  Unbind();
  const TaskSO* definition = taskSO();
  if (definition == nullptr) {
    return;
  }
  engine::Callback<>* slot = definition->GetListener();
  if (slot == nullptr) {
    return;
  }
  _binding = std::make_shared<TaskData*>(this);
  // The slot may outlive this instance (or this instance move): it reaches it through the binding.
  *slot = [binding = std::weak_ptr<TaskData*>(_binding)] {
    if (const auto task = binding.lock()) {
      (*task)->UpdateProgress();
    }
  };
}

// The definition decides the direction, as a rank is reached by going down; without one, larger
// counts as better.
bool TaskData::targetReached() const {
  const TaskSO* definition = taskSO();
  return definition != nullptr ? definition->IsReached(_progressAmount, _targetAmount) : _progressAmount >= _targetAmount;
}

bool TaskData::rewardClaimable() const { return !_rewardClaimed && targetReached(); }

float TaskData::progressFill() const {
  if (const TaskSO* definition = taskSO()) {
    return definition->ProgressFill(_progressAmount, _targetAmount);
  }
  return 0.0f;
}

void TaskData::UpdateProgress() {
  RecomputeProgress();
  ProgressUpdated.Invoke();
}

void TaskData::RecomputeProgress() {
  if (const TaskSO* definition = taskSO()) {
    // Computed in long long so the subtraction cannot overflow. With a start of 40 and a target of
    // 10, an amount of 47 gives 7, and 53 gives 13, shown as 10.
    const long long progress = static_cast<long long>(definition->GetAmount()) - _amountAtStart;
    long long shown = progress;
    // A rank is shown as it stands; relative growth is cut at the target.
    if (definition->calculationMode() == CalculationMode::Relative && !definition->lowerIsBetter()) {
      shown = std::min<long long>(progress, _targetAmount);
    }
    _progressAmount = static_cast<int>(std::clamp<long long>(shown, INT32_MIN, INT32_MAX));
  }
}

// Binds before computing, then notifies once with the current progress.
void TaskData::Initialize() {
  SetListener();
  UpdateProgress();
}

void TaskData::SetRewardClaimed() {
  _rewardClaimed = true;
  ProgressUpdated.Invoke();
}

bool TaskData::HasNextStage() const {
  const TaskSO* definition = taskSO();
  return definition != nullptr && definition->HasNextStage(_taskStage);
}

}  // namespace vestrel
