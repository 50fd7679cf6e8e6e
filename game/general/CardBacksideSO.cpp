#include "game/general/CardBacksideSO.h"

#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

void CardBacksideSO::Read(DefinitionReader& reader) {
  reader.Read("_sprite", _sprite);
  reader.Read("_backsideName", _backsideName);
  reader.ReadReference("_taskRequirement", _taskRequirementName);
  reader.ReadReference("_costItem", _costItemName);
  reader.Read("_costAmount", _costAmount);
  reader.Read("_invertedRequirements", _invertedRequirements);
}

void CardBacksideSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  _taskRequirement = lookup.Resolve<TaskSO>(_taskRequirementName, "_taskRequirement", assetLabel(), report);
  _costItem = lookup.Resolve<ItemSO>(_costItemName, "_costItem", assetLabel(), report);
  if (_costAmount < 0) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), fmt::format("_costAmount {} is negative", _costAmount));
  }
}

int CardBacksideSO::progressAmount() const { return _taskRequirement == nullptr ? 0 : _taskRequirement->GetAmount(); }

int CardBacksideSO::targetAmount() const {
  return _taskRequirement == nullptr ? 0 : _taskRequirement->GetTargetAmount(1);
}

bool CardBacksideSO::IsRequirementMet() const {
  if (_taskRequirement == nullptr) {
    return true;
  }
  const int progress = progressAmount();
  const int target = targetAmount();
  return _invertedRequirements ? target >= progress : progress >= target;
}

LocalisedString CardBacksideSO::GetRequirementDescription() const {
  if (_taskRequirement == nullptr) {
    return LocalisedString(std::string());
  }
  return LocalisedString(_taskRequirement->descriptionKey(), static_cast<float>(targetAmount()));
}

void CardBacksideSO::SetRequirement(const TaskSO* task, bool inverted) {
  _taskRequirement = task;
  _invertedRequirements = inverted;
}

}  // namespace vestrel
