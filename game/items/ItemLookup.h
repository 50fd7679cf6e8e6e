#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vestrel {

class ItemSO;

// How a reward on another asset finds the item it names.
class ItemLookup {
public:
  // The item of that name through findItem; none (logged as "<context>: <owner> names unknown
  // item") when findItem is empty or knows no such name.
  static const ItemSO* Find(const std::function<const ItemSO*(const std::string&)>& findItem, const std::string& name,
                            std::string_view owner, std::string_view context);
};

}  // namespace vestrel
