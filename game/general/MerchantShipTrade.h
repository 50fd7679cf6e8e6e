#pragma once

#include <string_view>
#include <tuple>

#include "game/content/AssetReference.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ItemSO;
class RandomSource;

// One trade the merchant ship may offer: it gives an amount of one item for an amount of another,
// each drawn from its own range (both ends included).
class MerchantShipTrade {
public:
  MerchantShipTrade() = default;
  // A trade of loaded items, resolved already (tests and tools).
  MerchantShipTrade(const ItemSO& shipItem, int minShip, int maxShip, const ItemSO& playerItem, int minPlayer,
                    int maxPlayer);

  const ItemSO* shipItem() const { return _shipItem.get(); }
  const ItemSO* playerItem() const { return _playerItem.get(); }
  int minShipItemAmount() const { return _minShipItemAmount; }
  int maxShipItemAmount() const { return _maxShipItemAmount; }
  int minPlayerItemAmount() const { return _minPlayerItemAmount; }
  int maxPlayerItemAmount() const { return _maxPlayerItemAmount; }

  // A range given upside down is read as its two ends the right way round.
  ItemData GetShipItemDataWithRandomAmount(RandomSource& random) const;
  ItemData GetPlayerItemDataWithRandomAmount(RandomSource& random) const;

  static constexpr std::string_view RecordName() { return "MerchantShipTrade"; }
  static constexpr auto Fields() {
    using T = MerchantShipTrade;
    return std::tuple{MakeField("_shipItem", &T::_shipItem, NamesAsset),
                      MakeField("_minShipItemAmount", &T::_minShipItemAmount, AtLeast(1)),
                      MakeField("_maxShipItemAmount", &T::_maxShipItemAmount, AtLeast(1)),
                      MakeField("_playerItem", &T::_playerItem, NamesAsset),
                      MakeField("_minPlayerItemAmount", &T::_minPlayerItemAmount, AtLeast(1)),
                      MakeField("_maxPlayerItemAmount", &T::_maxPlayerItemAmount, AtLeast(1))};
  }

private:
  AssetReference<ItemSO> _shipItem;
  int _minShipItemAmount = 1;
  int _maxShipItemAmount = 10;
  AssetReference<ItemSO> _playerItem;
  int _minPlayerItemAmount = 1;
  int _maxPlayerItemAmount = 10;
};

}  // namespace vestrel
