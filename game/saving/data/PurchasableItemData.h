#pragma once

#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

// One offer of the marketplace: the item and amount sold, the currency and price, a discount in
// percent and whether it was bought.
class PurchasableItemData {
public:
  PurchasableItemData() = default;
  PurchasableItemData(ItemData itemSoldData, ItemData costItemData, int discount, bool purchased)
      : _itemSoldData(std::move(itemSoldData)),
        _costItemData(std::move(costItemData)),
        _discount(discount),
        _purchased(purchased) {}

  void SetPurchased() { _purchased = true; }
  bool operator==(const PurchasableItemData&) const = default;

#define VESTREL_PURCHASABLE_ITEM_DATA_FIELDS(FIELD) \
  FIELD(ItemData, itemSoldData, {})                  \
  FIELD(ItemData, costItemData, {})                  \
  FIELD(int, discount, 0, Between(0, 100))           \
  FIELD(bool, purchased, false)
  VESTREL_RECORD_FIELDS(PurchasableItemData, VESTREL_PURCHASABLE_ITEM_DATA_FIELDS);
};

}  // namespace vestrel
