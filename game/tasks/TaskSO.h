#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Callback.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"
#include "game/items/StagedItemReward.h"
#include "game/localisation/LocalisedString.h"
#include "game/tasks/CalculationMode.h"
#include "game/tasks/TaskGroup.h"

namespace vestrel {

// A daily task, weekly task, achievement or new-player benefit. Its kind (the content's "kind"
// tag, e.g. "PlayCardsTaskSO") names the lifetime statistics counter it follows.
class TaskSO : public DataAsset {
public:
  // Reads a statistics counter by its saved key ("_cardsPlayed"); installed by the save hub.
  using CounterReader = std::function<int(std::string_view counterKey)>;
  // Finds a counter's task slot in the current save's statistics by its saved key; the second
  // argument asks for the campaign counter's new-player slot. Installed by the save hub.
  using ListenerFinder = std::function<engine::Callback<>*(std::string_view counterKey, bool newPlayerBenefit)>;

  // The arena rank before any weekly rank was reached; ranks count down to 1, the best.
  static constexpr int NO_RANK_REACHED = 9999;

  TaskSO() = default;
  explicit TaskSO(std::string kind) : _kind(std::move(kind)) {}

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  const std::string& kind() const { return _kind; }
  const std::string& descriptionKey() const { return _descriptionLocStr.key(); }
  const LocalisedString& descriptionLocStr() const { return _descriptionLocStr; }
  int displayOrder() const { return _displayOrder; }
  const StagedItemReward& stagedItemReward() const { return _stagedItemReward; }
  TaskGroup taskGroup() const { return _taskGroup; }
  CalculationMode calculationMode() const { return _calculationMode; }
  const std::vector<std::int32_t>& targetAmounts() const { return _targetAmounts; }

  // The current value of the counter the kind follows (1 for the log-in-today kind); 0 while no
  // statistics are installed.
  int GetAmount() const;
  // The slot of the counter's change callback the kind follows (the caller assigns to it); none
  // while no statistics are installed, and none for the log-in-today kind, which never changes.
  engine::Callback<>* GetListener() const;
  // A rank task: its counter falls as the player improves, so it is reached at or below the target
  // and never while no rank was reached.
  bool lowerIsBetter() const;
  // Whether progress reaches a target, in the kind's direction.
  bool IsReached(int progressAmount, int targetAmount) const;
  // How full the progress bar is, 0 to 1; never divides by zero.
  float ProgressFill(int progressAmount, int targetAmount) const;
  // The target of a stage (stages count from 1); 0 for a stage the task does not have.
  int GetTargetAmount(int taskStage) const;
  bool HasNextStage(int taskStage) const;
  // The stage's reward without the replay multiplier; the empty stack when it pays nothing.
  ItemData GetItemReward(int taskStage) const;

  // The statistics counter key a kind reads; empty for an unknown kind and for the log-in-today kind.
  static std::string_view CounterKeyOf(std::string_view kind);
  static bool IsKnownKind(std::string_view kind);
  // A task file: its "kind" tag names the statistics counter it follows ("PlayCardsTaskSO"); none
  // (reported) for a missing or unknown tag.
  static std::unique_ptr<TaskSO> Load(const std::string& objectName, const nlohmann::json& json,
                                      const std::string& assetLabel, ContentReport& report);
  static std::span<const std::string_view> KindNames();
  static void SetCounterReader(CounterReader reader);
  static void SetListenerFinder(ListenerFinder finder);

  // The kind is the file's tag, read by the loader; the staged reward is resolved and checked
  // only when it names an item (a task may pay nothing).
  static constexpr auto Fields() {
    return std::tuple{MakeField("_descriptionLocStr", &TaskSO::_descriptionLocStr),
                      MakeField("_displayOrder", &TaskSO::_displayOrder),
                      MakeField("_stagedItemReward", &TaskSO::_stagedItemReward),
                      MakeField("_taskGroup", &TaskSO::_taskGroup, &IsValidTaskGroup),
                      MakeField("_calculationMode", &TaskSO::_calculationMode, &IsValidCalculationMode),
                      MakeField("_targetAmounts", &TaskSO::_targetAmounts)};
  }

private:
  std::string _kind;
  LocalisedString _descriptionLocStr;
  int _displayOrder = 0;
  StagedItemReward _stagedItemReward;
  TaskGroup _taskGroup = TaskGroup::DailyTask;
  CalculationMode _calculationMode = CalculationMode::Relative;
  std::vector<std::int32_t> _targetAmounts;
};

}  // namespace vestrel
