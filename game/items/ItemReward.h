#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "game/content/AssetReference.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ItemSO;

// A fixed reward set on another asset: an item and an amount. The item is named by its object name
// in the asset text and resolved to the definition once everything is loaded.
class ItemReward {
public:
  ItemReward() = default;
  ItemReward(std::string itemName, int itemAmount);
  // A reward of a loaded item, resolved already.
  ItemReward(const ItemSO& itemSO, int itemAmount);

  // The named item's definition; none before resolution or when the name is unknown.
  const ItemSO* itemSO() const { return _itemSO.get(); }
  const std::string& itemSOName() const { return _itemSO.name(); }
  int itemAmount() const { return _itemAmount; }
  // A stack of the item with the reward's amount.
  ItemData itemData() const { return {_itemSO.name(), _itemAmount}; }

  // Points the reward at its definition; false (logged under context) for an unknown name.
  bool ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem, std::string_view context);

  // Content loading goes through the owner's field list, which reads and resolves the item.
  static constexpr std::string_view RecordName() { return "ItemReward"; }
  static constexpr auto Fields() {
    return std::tuple{MakeField("_itemSO", &ItemReward::_itemSO, NamesAsset),
                      MakeField("_itemAmount", &ItemReward::_itemAmount),
                      KeepUnknownFields(&ItemReward::_unknownFields)};
  }

private:
  AssetReference<ItemSO> _itemSO;
  int _itemAmount = 0;
  UnknownFields _unknownFields;
};

}  // namespace vestrel
