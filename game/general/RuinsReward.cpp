/*
 * Scales one reward row's base amount by a modifier and wraps the result as an item stack.
 */
#include "game/general/RuinsReward.h"

#include "game/items/ItemSO.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

ItemData RuinsReward::GetItemData(float totalModifier) const {
  const int amount = Rounding::RoundProduct(static_cast<float>(_baseAmount), totalModifier);
  if (const ItemSO* item = _itemSO.get()) return ItemData(*item, amount);
  // Without a resolved item, the stack carries the name held by the reference.
  return ItemData(_itemSO.name(), amount);
}

}  // namespace vestrel
