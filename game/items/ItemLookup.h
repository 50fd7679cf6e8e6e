#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vestrel {

class ContentReport;
class DefinitionLookup;
class ItemSO;

// How a reward on another asset finds the item it names.
class ItemLookup {
public:
  // The item of that name through findItem; none (logged as "<context>: <owner> names unknown
  // item") when findItem is empty or knows no such name.
  static const ItemSO* Find(const std::function<const ItemSO*(const std::string&)>& findItem, const std::string& name,
                            std::string_view owner, std::string_view context);
  // Content loading: a required item reference in field; an empty or dangling name is reported
  // under asset.
  static const ItemSO* Resolve(const DefinitionLookup& lookup, const std::string& name, std::string_view field,
                               const std::string& asset, ContentReport& report);
};

}  // namespace vestrel
