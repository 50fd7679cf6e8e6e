#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/items/ItemData.h"
#include "game/content/JsonField.h"

namespace vestrel {

class ContentReport;
class DefinitionLookup;
class DefinitionReader;
class ItemSO;

// A fixed reward set on another asset: an item and an amount. The item is named by its object name
// in the asset text and resolved to the definition once everything is loaded.
class ItemReward {
public:
  static constexpr std::array<std::string_view, 2> KEYS{"_itemSO", "_itemAmount"};

  ItemReward() = default;
  ItemReward(std::string itemName, int itemAmount);
  // A reward of a loaded item, resolved already.
  ItemReward(const ItemSO& itemSO, int itemAmount);

  // The named item's definition; none before resolution or when the name is unknown.
  const ItemSO* itemSO() const { return _resolved; }
  const std::string& itemSOName() const { return _itemSO; }
  int itemAmount() const { return _itemAmount; }
  // A stack of the item with the reward's amount.
  ItemData itemData() const { return {_itemSO, _itemAmount}; }

  // Points the reward at its definition; false (logged under context) for an unknown name.
  bool ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem, std::string_view context);

  // Content loading: reads the fields from a nested object (the caller finishes the reader),
  // then resolves the item by name, reporting a dangling one under asset.
  void Read(DefinitionReader& reader);
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset);

  template <class Json>
  friend void to_json(Json& json, const ItemReward& reward);
  template <class Json>
  friend void from_json(const Json& json, ItemReward& reward);

private:
  std::string _itemSO;
  int _itemAmount = 0;
  const ItemSO* _resolved = nullptr;
};

template <class Json>
void to_json(Json& json, const ItemReward& reward) {
  json = Json::object();
  json["_itemSO"] = reward._itemSO;
  json["_itemAmount"] = reward._itemAmount;
}

template <class Json>
void from_json(const Json& json, ItemReward& reward) {
  constexpr std::string_view RECORD = "ItemReward";
  if (!JsonField::CheckObject(json, RECORD)) {
    return;
  }
  JsonField::Read(json, "_itemSO", reward._itemSO, RECORD);
  JsonField::Read(json, "_itemAmount", reward._itemAmount, RECORD);
  reward._resolved = nullptr;
}

}  // namespace vestrel
