/*
 * Ties a card backside to an optional task that must be fulfilled. The task supplies progress,
 * target and description, and the inverted flag turns the target from a minimum into a maximum.
 */
#include "game/general/CardBacksideSO.h"

#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

void CardBacksideSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void CardBacksideSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void CardBacksideSO::Validate(ContentReport& report) const { FieldList::Validate(*this, report, assetLabel()); }

int CardBacksideSO::progressAmount() const { return taskRequirement() == nullptr ? 0 : taskRequirement()->GetAmount(); }

int CardBacksideSO::targetAmount() const {
  return taskRequirement() == nullptr ? 0 : taskRequirement()->GetTargetAmount(1);
}

// Without a task the requirement counts as met. With a target of 10, progress of 10 passes either
// way, while 11 passes normally and fails when inverted.
bool CardBacksideSO::IsRequirementMet() const {
  if (taskRequirement() == nullptr) {
    return true;
  }
  const int progress = progressAmount();
  const int target = targetAmount();
  return _invertedRequirements ? target >= progress : progress >= target;
}

LocalisedString CardBacksideSO::GetRequirementDescription() const {
  if (taskRequirement() == nullptr) {
    return LocalisedString(std::string());
  }
  return LocalisedString(taskRequirement()->descriptionKey(), static_cast<float>(targetAmount()));
}

// Task and direction are set together, as the same target means the opposite under the other flag.
void CardBacksideSO::SetRequirement(const TaskSO* task, bool inverted) {
  _taskRequirement.Set(task);
  _invertedRequirements = inverted;
}

}  // namespace vestrel
