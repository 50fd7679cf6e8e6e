#pragma once

#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

// A chest on a maze tile: the gold and jade it holds.
class ChestData {
public:
  ChestData() = default;
  ChestData(int goldAmount, int jadeAmount) : _goldAmount(goldAmount), _jadeAmount(jadeAmount) {}

  // Stacks of the library's gold and jade items; an empty stack when the library lacks the item.
  ItemData GetGoldReward() const;
  ItemData GetJadeReward() const;

  bool operator==(const ChestData& other) const {
    return _goldAmount == other._goldAmount && _jadeAmount == other._jadeAmount;
  }

#define VESTREL_CHEST_DATA_FIELDS(FIELD) \
  FIELD(int, goldAmount, 0)              \
  FIELD(int, jadeAmount, 0)
  VESTREL_RECORD_FIELDS(ChestData, VESTREL_CHEST_DATA_FIELDS);
};

}  // namespace vestrel
