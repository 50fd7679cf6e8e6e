#pragma once

#include <string>
#include <tuple>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

class ItemSO;
class TaskSO;

// One card back: its picture, its name, the task whose progress unlocks it and its price.
// Records hold a back by its index in the card settings' list, never the back itself.
class CardBacksideSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  const std::string& sprite() const { return _sprite; }
  const LocalisedString& backsideName() const { return _backsideName; }
  const TaskSO* taskRequirement() const { return _taskRequirement.get(); }
  const ItemSO* costItem() const { return _costItem.get(); }
  int costAmount() const { return _costAmount; }
  bool invertedRequirements() const { return _invertedRequirements; }

  // The requirement task's current amount and its stage-1 target; 0 without a task.
  int progressAmount() const;
  int targetAmount() const;
  // progress ≥ target, or target ≥ progress for a value that must come down to the target.
  // A back without a requirement task is always met (the standard back has none).
  bool IsRequirementMet() const;
  // The task's description key with its stage-1 target as amount; an empty key without a task.
  LocalisedString GetRequirementDescription() const;

  // For tests and tools that build a back in code.
  void SetRequirement(const TaskSO* task, bool inverted);

  static constexpr auto Fields() {
    using B = CardBacksideSO;
    return std::tuple{MakeField("_sprite", &B::_sprite),
                      MakeField("_backsideName", &B::_backsideName),
                      MakeField("_taskRequirement", &B::_taskRequirement),
                      MakeField("_costItem", &B::_costItem),
                      MakeField("_costAmount", &B::_costAmount, AtLeast(0)),
                      MakeField("_invertedRequirements", &B::_invertedRequirements)};
  }

private:
  std::string _sprite;
  LocalisedString _backsideName;
  AssetReference<TaskSO> _taskRequirement;
  AssetReference<ItemSO> _costItem;
  int _costAmount = 0;
  bool _invertedRequirements = false;
};

}  // namespace vestrel
