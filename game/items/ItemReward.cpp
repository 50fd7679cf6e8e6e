#include "game/items/ItemReward.h"

#include <spdlog/spdlog.h>

#include "game/general/ContentReport.h"
#include "game/general/DefinitionLookup.h"
#include "game/general/DefinitionReader.h"

namespace vestrel {

ItemReward::ItemReward(std::string itemName, int itemAmount) : _itemSO(std::move(itemName)), _itemAmount(itemAmount) {}

bool ItemReward::ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem,
                                   std::string_view context) {
  _resolved = findItem ? findItem(_itemSO) : nullptr;
  if (_resolved == nullptr) {
    spdlog::error("{}: reward names unknown item \"{}\"", context, _itemSO);
    return false;
  }
  return true;
}

void ItemReward::Read(DefinitionReader& reader) {
  reader.ReadReference("_itemSO", _itemSO);
  reader.Read("_itemAmount", _itemAmount);
  _resolved = nullptr;
}

void ItemReward::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset) {
  _resolved = DefinitionLookup::Resolve<ItemSO>(
      _itemSO, [&lookup](const std::string& name) { return lookup.FindItem(name); }, "_itemSO", asset, report, true);
}

}  // namespace vestrel
