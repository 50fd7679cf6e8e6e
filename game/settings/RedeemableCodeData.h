#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/items/ItemData.h"
#include "game/items/LeanItemData.h"

namespace vestrel {

// One code's record on the hosted database, under "redeemableCodes/<CODE>": its name (equal to
// its key), whether it is switched on, and what it grants.
class RedeemableCodeData {
public:
  RedeemableCodeData() = default;
  RedeemableCodeData(std::string codeName, bool isAvailable, std::vector<LeanItemData> itemRewards);

  const std::string& codeName() const { return _codeName; }
  bool isAvailable() const { return _isAvailable; }
  const std::vector<LeanItemData>& itemRewards() const { return _itemRewards; }
  // One stack per reward, in order.
  std::vector<ItemData> GetRewards() const;

  // The record as the database stores it: {"_codeName", "_isAvailable", "_itemRewards": [...]}.
  std::string ToJson() const;

private:
  std::string _codeName;
  bool _isAvailable = true;
  std::vector<LeanItemData> _itemRewards;
};

}  // namespace vestrel
