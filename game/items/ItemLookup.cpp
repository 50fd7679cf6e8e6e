#include "game/items/ItemLookup.h"

#include <spdlog/spdlog.h>

#include "game/general/ContentReport.h"
#include "game/general/DefinitionLookup.h"

namespace vestrel {

const ItemSO* ItemLookup::Find(const std::function<const ItemSO*(const std::string&)>& findItem,
                               const std::string& name, std::string_view owner, std::string_view context) {
  const ItemSO* item = findItem ? findItem(name) : nullptr;
  if (item == nullptr) {
    spdlog::error("{}: {} names unknown item \"{}\"", context, owner, name);
  }
  return item;
}

const ItemSO* ItemLookup::Resolve(const DefinitionLookup& lookup, const std::string& name, std::string_view field,
                                  const std::string& asset, ContentReport& report) {
  return DefinitionLookup::Resolve<ItemSO>(
      name, [&lookup](const std::string& itemName) { return lookup.FindItem(itemName); }, field, asset, report, true);
}

}  // namespace vestrel
