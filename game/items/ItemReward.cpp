#include "game/items/ItemReward.h"

#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/items/ItemLookup.h"
#include "game/items/ItemSO.h"

namespace vestrel {

ItemReward::ItemReward(std::string itemName, int itemAmount) : _itemSO(std::move(itemName)), _itemAmount(itemAmount) {}

ItemReward::ItemReward(const ItemSO& itemSO, int itemAmount)
    : _itemSO(itemSO.objectName()), _itemAmount(itemAmount), _resolved(&itemSO) {}

bool ItemReward::ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem,
                                   std::string_view context) {
  _resolved = ItemLookup::Find(findItem, _itemSO, "reward", context);
  return _resolved != nullptr;
}

void ItemReward::Read(DefinitionReader& reader) {
  reader.ReadReference("_itemSO", _itemSO);
  reader.Read("_itemAmount", _itemAmount);
  _resolved = nullptr;
}

void ItemReward::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset) {
  _resolved = lookup.Resolve<ItemSO>(_itemSO, "_itemSO", asset, report, /*required=*/true);
}

}  // namespace vestrel
