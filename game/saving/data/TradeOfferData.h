#pragma once

#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

// One of the merchant ship's trade offers: what the ship gives, what the player pays, and whether
// the trade was made.
class TradeOfferData {
public:
  TradeOfferData() = default;
  TradeOfferData(ItemData shipItemData, ItemData playerItemData, bool completed)
      : _shipItemData(std::move(shipItemData)), _playerItemData(std::move(playerItemData)), _completed(completed) {}

  void SetCompleted() { _completed = true; }

#define VESTREL_TRADE_OFFER_DATA_FIELDS(FIELD) \
  FIELD(ItemData, shipItemData, {})             \
  FIELD(ItemData, playerItemData, {})           \
  FIELD(bool, completed, false)
  VESTREL_RECORD_FIELDS(TradeOfferData, VESTREL_TRADE_OFFER_DATA_FIELDS);
};

}  // namespace vestrel
