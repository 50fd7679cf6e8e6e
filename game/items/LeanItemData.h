#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/items/ItemValuesJson.h"

namespace vestrel {

class ItemData;

// A stack in plain form, as used in the database's redeemable-code records.
class LeanItemData {
public:
  LeanItemData() = default;
  LeanItemData(std::string objectName, int amount);
  explicit LeanItemData(const ItemData& itemData);

  const std::string& objectName() const { return _objectName; }
  int amount() const { return _amount; }

  bool operator==(const LeanItemData&) const = default;

  template <class Json>
  friend void to_json(Json& json, const LeanItemData& item);
  template <class Json>
  friend void from_json(const Json& json, LeanItemData& item);

private:
  std::string _objectName;
  int _amount = 0;
};

template <class Json>
void to_json(Json& json, const LeanItemData& item) {
  ItemValuesJson::Write(json, item._objectName, item._amount);
}

template <class Json>
void from_json(const Json& json, LeanItemData& item) {
  ItemValuesJson::Read(json, "LeanItemData", item._objectName, item._amount);
}

}  // namespace vestrel
