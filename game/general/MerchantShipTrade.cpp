/*
 * Builds a trade from loaded items and draws the amounts for its two sides. Both getters pass
 * their own item and range to Drawn, so the two amounts are separate draws and asking again may
 * give a different amount.
 */
#include "game/general/MerchantShipTrade.h"

#include <algorithm>
#include <limits>

#include "game/items/ItemSO.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

ItemData Drawn(const AssetReference<ItemSO>& item, int low, int high, RandomSource& random) {
  // Range leaves out its upper bound, hence to + 1; an end at the highest int is lowered by one so
  // that this sum cannot overflow. Ends 7 and 3 become Range(3, 8), which draws 3 to 7.
  const int from = std::min(low, high);
  const int to = std::min(std::max(low, high), std::numeric_limits<int>::max() - 1);
  return ItemData(item.name(), random.Range(from, to + 1));
}

}  // namespace

MerchantShipTrade::MerchantShipTrade(const ItemSO& shipItem, int minShip, int maxShip, const ItemSO& playerItem,
                                     int minPlayer, int maxPlayer)
    : _minShipItemAmount(minShip),
      _maxShipItemAmount(maxShip),
      _minPlayerItemAmount(minPlayer),
      _maxPlayerItemAmount(maxPlayer) {
  // Both the name and the pointer are set: the draws use the name, shipItem() and playerItem() the
  // pointer.
  _shipItem.SetName(shipItem.objectName());
  _shipItem.Set(&shipItem);
  _playerItem.SetName(playerItem.objectName());
  _playerItem.Set(&playerItem);
}

ItemData MerchantShipTrade::GetShipItemDataWithRandomAmount(RandomSource& random) const {
  return Drawn(_shipItem, _minShipItemAmount, _maxShipItemAmount, random);
}

ItemData MerchantShipTrade::GetPlayerItemDataWithRandomAmount(RandomSource& random) const {
  return Drawn(_playerItem, _minPlayerItemAmount, _maxPlayerItemAmount, random);
}

}  // namespace vestrel
