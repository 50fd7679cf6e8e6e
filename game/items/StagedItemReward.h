#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/ItemData.h"
#include "game/content/JsonField.h"

namespace vestrel {

class ContentReport;
class DefinitionLookup;
class DefinitionReader;
class ItemSO;

// A reward that grows with a stage (campaign levels, tasks, temple floors): paid at the first stage
// and then every stageInterval stages, growing by increasePerInterval every intervalSize stages.
class StagedItemReward {
public:
  static constexpr std::array<std::string_view, 9> KEYS{"_item",          "_baseAmount",         "_increasePerInterval",
                                                        "_intervalSize",  "_replayMultiplier",   "_firstStage",
                                                        "_stageInterval", "_activateUpperLimit", "_upperLimit"};

  struct Settings {
    std::string item;
    int baseAmount = 0;
    int increasePerInterval = 0;
    int intervalSize = 5;
    float replayMultiplier = 0.0f;
    int firstStage = 1;
    int stageInterval = 1;
    bool activateUpperLimit = false;
    int upperLimit = 1000;
  };

  StagedItemReward() = default;
  explicit StagedItemReward(const Settings& settings);

  const ItemSO* item() const { return _resolved; }
  const std::string& itemName() const { return _item; }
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

  // Content loading: reads the fields from a nested object (the caller finishes the reader),
  // then resolves the item by name, reporting a dangling one under asset.
  void Read(DefinitionReader& reader);
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset);
  // Reports the errors of Validate() as zero intervals or missing content.
  void Validate(ContentReport& report, const std::string& asset) const;

  template <class Json>
  friend void to_json(Json& json, const StagedItemReward& reward);
  template <class Json>
  friend void from_json(const Json& json, StagedItemReward& reward);

private:
  // Intervals of 0 or less, which GetItem would divide by.
  std::vector<std::string> IntervalErrors() const;

  std::string _item;
  int _baseAmount = 0;
  int _increasePerInterval = 0;
  int _intervalSize = 5;
  float _replayMultiplier = 0.0f;
  int _firstStage = 1;
  int _stageInterval = 1;
  bool _activateUpperLimit = false;
  int _upperLimit = 1000;
  const ItemSO* _resolved = nullptr;
};

template <class Json>
void to_json(Json& json, const StagedItemReward& reward) {
  json = Json::object();
  json["_item"] = reward._item;
  json["_baseAmount"] = reward._baseAmount;
  json["_increasePerInterval"] = reward._increasePerInterval;
  json["_intervalSize"] = reward._intervalSize;
  json["_replayMultiplier"] = reward._replayMultiplier;
  json["_firstStage"] = reward._firstStage;
  json["_stageInterval"] = reward._stageInterval;
  json["_activateUpperLimit"] = reward._activateUpperLimit;
  json["_upperLimit"] = reward._upperLimit;
}

template <class Json>
void from_json(const Json& json, StagedItemReward& reward) {
  constexpr std::string_view RECORD = "StagedItemReward";
  if (!JsonField::CheckObject(json, RECORD)) {
    return;
  }
  JsonField::Read(json, "_item", reward._item, RECORD);
  JsonField::Read(json, "_baseAmount", reward._baseAmount, RECORD);
  JsonField::Read(json, "_increasePerInterval", reward._increasePerInterval, RECORD);
  JsonField::Read(json, "_intervalSize", reward._intervalSize, RECORD);
  JsonField::Read(json, "_replayMultiplier", reward._replayMultiplier, RECORD);
  JsonField::Read(json, "_firstStage", reward._firstStage, RECORD);
  JsonField::Read(json, "_stageInterval", reward._stageInterval, RECORD);
  JsonField::Read(json, "_activateUpperLimit", reward._activateUpperLimit, RECORD);
  JsonField::Read(json, "_upperLimit", reward._upperLimit, RECORD);
  reward._resolved = nullptr;
}

}  // namespace vestrel
