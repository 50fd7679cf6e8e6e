#pragma once

#include <string>
#include <tuple>

#include "game/content/AssetReference.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ItemSO;

// One row of the ruins' rewards: paid from a challenge level on, its base amount grown by the
// challenge level's and the building's modifiers.
class RuinsReward {
public:
  RuinsReward() = default;

  int challengeLevelRequired() const { return _challengeLevelRequired; }
  int baseAmount() const { return _baseAmount; }
  const ItemSO* itemSO() const { return _itemSO.get(); }

  // The row's item at base amount × totalModifier, halves to even; a stack of 0 stays a stack.
  ItemData GetItemData(float totalModifier) const;

  static constexpr auto Fields() {
    using R = RuinsReward;
    return std::tuple{MakeField("_challengeLevelRequired", &R::_challengeLevelRequired, Between(1, 10)),
                      MakeField("_baseAmount", &R::_baseAmount, AtLeast(0)),
                      MakeField("_itemSO", &R::_itemSO, NamesAsset)};
  }

private:
  int _challengeLevelRequired = 1;
  int _baseAmount = 0;
  AssetReference<ItemSO> _itemSO;
};

}  // namespace vestrel
