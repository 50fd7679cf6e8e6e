/*
 * Builds rewards and links them to item definitions. ResolveReferences looks up the stored name
 * and stores the result, null included.
 */
#include "game/items/ItemReward.h"

#include "game/items/ItemLookup.h"
#include "game/items/ItemSO.h"

namespace vestrel {

ItemReward::ItemReward(std::string itemName, int itemAmount) : _itemAmount(itemAmount) {
  _itemSO.SetName(std::move(itemName));
}

ItemReward::ItemReward(const ItemSO& itemSO, int itemAmount) : _itemSO(&itemSO), _itemAmount(itemAmount) {
  // Set beside the pointer because itemData and itemSOName read the name.
  _itemSO.SetName(itemSO.objectName());
}

bool ItemReward::ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem,
                                   std::string_view context) {
  _itemSO.Set(ItemLookup::Find(findItem, _itemSO.name(), "reward", context));
  return _itemSO.get() != nullptr;
}

}  // namespace vestrel
