#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ContentReport;
class DefinitionLookup;
class ItemSO;

// A reward that grows with a stage (campaign levels, tasks, temple floors): paid at the first stage
// and then every stageInterval stages, growing by increasePerInterval every intervalSize stages.
class StagedItemReward {
public:
  StagedItemReward() = default;

  const ItemSO* item() const { return _item.get(); }
  const std::string& itemName() const { return _item.name(); }
  int baseAmount() const { return _baseAmount; }
  int increasePerInterval() const { return _increasePerInterval; }
  int intervalSize() const { return _intervalSize; }
  float replayMultiplier() const { return _replayMultiplier; }
  int firstStage() const { return _firstStage; }
  int stageInterval() const { return _stageInterval; }
  bool activateUpperLimit() const { return _activateUpperLimit; }
  int upperLimit() const { return _upperLimit; }

  // The stack the stage gives; the empty record when it gives nothing.
  ItemData GetItem(int stage, bool withReplayMultiplier) const;
  // GetItem of each reward in order, empty ones skipped, one stack per item at its first place.
  static std::vector<ItemData> GetRewards(int stage, std::span<const StagedItemReward> itemRewards,
                                          bool withReplayMultiplier);

  // Content errors: no item, or an interval of 0 or less (would divide by zero).
  std::vector<std::string> Validate() const;
  bool ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem, std::string_view context);

  // Content loading (the owner's field list reads the fields): resolves the item by name,
  // reporting an empty or dangling one under asset.
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset);
  // Reports the errors of Validate() as zero intervals or missing content.
  void Validate(ContentReport& report, const std::string& asset) const;

  // Content and saves both: the item by its object name, then the numbers.
  static constexpr std::string_view RecordName() { return "StagedItemReward"; }
  static constexpr auto Fields() {
    using S = StagedItemReward;
    return std::tuple{MakeField("_item", &S::_item, NamesAsset),
                      MakeField("_baseAmount", &S::_baseAmount),
                      MakeField("_increasePerInterval", &S::_increasePerInterval),
                      MakeField("_intervalSize", &S::_intervalSize),
                      MakeField("_replayMultiplier", &S::_replayMultiplier),
                      MakeField("_firstStage", &S::_firstStage),
                      MakeField("_stageInterval", &S::_stageInterval),
                      MakeField("_activateUpperLimit", &S::_activateUpperLimit),
                      MakeField("_upperLimit", &S::_upperLimit),
                      KeepUnknownFields(&S::_unknownFields)};
  }

private:
  // Intervals of 0 or less, which GetItem would divide by.
  std::vector<std::string> IntervalErrors() const;

  AssetReference<ItemSO> _item;
  int _baseAmount = 0;
  int _increasePerInterval = 0;
  int _intervalSize = 5;
  float _replayMultiplier = 0.0f;
  int _firstStage = 1;
  int _stageInterval = 1;
  bool _activateUpperLimit = false;
  int _upperLimit = 1000;
  UnknownFields _unknownFields;
};

}  // namespace vestrel
