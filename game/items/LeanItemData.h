#pragma once

#include <string>

#include "game/content/FieldEntry.h"

namespace vestrel {

class ItemData;

// A stack in plain form, as used in the database's redeemable-code records.
class LeanItemData {
public:
  LeanItemData() = default;
  LeanItemData(std::string objectName, int amount);
  explicit LeanItemData(const ItemData& itemData);

  bool operator==(const LeanItemData&) const = default;

#define VESTREL_LEAN_ITEM_DATA_FIELDS(FIELD) \
  FIELD(std::string, objectName, {})         \
  FIELD(int, amount, 0)
  VESTREL_RECORD_FIELDS(LeanItemData, VESTREL_LEAN_ITEM_DATA_FIELDS);
};

}  // namespace vestrel
