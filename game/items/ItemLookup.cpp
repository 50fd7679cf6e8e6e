/*
 * Runs the caller's name lookup and logs a miss; an empty std::function is tested first because
 * calling one throws.
 */
#include "game/items/ItemLookup.h"

#include <spdlog/spdlog.h>

namespace vestrel {

const ItemSO* ItemLookup::Find(const std::function<const ItemSO*(const std::string&)>& findItem,
                               const std::string& name, std::string_view owner, std::string_view context) {
  const ItemSO* item = findItem ? findItem(name) : nullptr;
  if (item == nullptr) {
    spdlog::error("{}: {} names unknown item \"{}\"", context, owner, name);
  }
  return item;
}

}  // namespace vestrel
