#include "game/saving/data/TaskData.h"

#include <algorithm>

#include "game/content/FieldList.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

TaskData::TaskData(const TaskSO& taskSO, int taskStage)
    : _taskObjectName(taskSO.objectName()),
      _targetAmount(taskSO.GetTargetAmount(taskStage)),
      _taskStage(taskStage),
      _itemReward(taskSO.GetItemReward(taskStage)) {
  if (taskSO.calculationMode() == CalculationMode::Relative) {
    _amountAtStart = taskSO.GetAmount();
    _progressAmount = 0;
  } else {
    _amountAtStart = 0;
    _progressAmount = taskSO.GetAmount();
  }
  Initialize();
}

TaskData::TaskData(std::string taskObjectName, int progressAmount, int targetAmount, int taskStage,
                   ItemData itemReward, bool rewardClaimed)
    : _taskObjectName(std::move(taskObjectName)),
      _progressAmount(progressAmount),
      _targetAmount(targetAmount),
      _taskStage(taskStage),
      _itemReward(std::move(itemReward)),
      _rewardClaimed(rewardClaimed) {}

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
  if (other._boundEvent != nullptr) {
    other.Unbind();
    SetListener();
  }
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
  if (other._boundEvent != nullptr) {
    other.Unbind();
    SetListener();
  }
  return *this;
}

TaskData::~TaskData() { Unbind(); }

const TaskSO* TaskData::taskSO() const { return SOLibrary::GetTaskSO(_taskObjectName); }

void TaskData::Unbind() {
  if (_boundEvent != nullptr) {
    _boundEvent->Remove(_binding);
  }
  _boundEvent = nullptr;
  _binding = {};
}

void TaskData::SetListener() {
  Unbind();
  const TaskSO* definition = taskSO();
  if (definition == nullptr) {
    return;
  }
  engine::Event<>* event = SaveMaster::statisticsData().ChangeEvent(TaskSO::CounterKeyOf(definition->kind()),
                                                                    definition->taskGroup() ==
                                                                        TaskGroup::NewPlayerBenefits);
  if (event == nullptr) {
    return;
  }
  _boundEvent = event;
  _binding = event->Add([this] { UpdateProgress(); });
}

void TaskData::UpdateProgress() {
  if (const TaskSO* definition = taskSO()) {
    const long long progress = static_cast<long long>(definition->GetAmount()) - _amountAtStart;
    long long shown = progress;
    if (definition->calculationMode() == CalculationMode::Relative) {
      shown = std::min<long long>(progress, _targetAmount);
    }
    _progressAmount = static_cast<int>(std::clamp<long long>(shown, INT32_MIN, INT32_MAX));
  }
  if (ProgressUpdated) {
    ProgressUpdated();
  }
}

void TaskData::Initialize() {
  SetListener();
  UpdateProgress();
}

void TaskData::SetRewardClaimed() {
  _rewardClaimed = true;
  if (ProgressUpdated) {
    ProgressUpdated();
  }
}

bool TaskData::HasNextStage() const {
  const TaskSO* definition = taskSO();
  return definition != nullptr && definition->HasNextStage(_taskStage);
}

}  // namespace vestrel
