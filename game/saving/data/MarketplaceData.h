#pragma once

#include <span>
#include <vector>

#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"
#include "game/saving/data/PurchasableItemData.h"

namespace vestrel {

// The marketplace's stock per tab (0 normal, 1 arena, 2 obsidian), its level and free refreshes,
// and the time of its last automatic refresh.
class MarketplaceData {
public:
  static constexpr int MAX_LEVEL = 10;
  using Offers = std::vector<PurchasableItemData>;

  // None for a tab other than 0, 1 or 2.
  const Offers* GetPurchasableItemData(int tabNr) const;
  // Stores a copy; another tab number changes nothing.
  void SetPurchasableItemData(std::span<const PurchasableItemData> purchasableItemData, int tabNr);
  // Marks one offer sold; false (nothing changes) for an unknown tab or slot.
  bool SetOfferPurchased(int tabNr, int slot);
  void SetLastAutoRefreshTime();
  bool IsAutoRefreshable() const;
  // The table's entry for the current level; a table too short for it is logged and leaves the
  // count as it is.
  void SetFreeRefreshes(std::span<const int> values);
  void AddFreeRefresh();
  // Stops at 0.
  void DecreaseRefreshesLeft();
  // Up to level 10, telling the statistics the new level.
  void UpgradeLevel();

#define VESTREL_MARKETPLACE_DATA_FIELDS(FIELD)           \
  FIELD(Offers, normalItemData, {})                       \
  FIELD(Offers, arenaItemData, {})                        \
  FIELD(Offers, obsidianItemData, {})                     \
  FIELD(int, level, 1, Between(1, MAX_LEVEL))             \
  FIELD(int, freeRefreshesLeft, 0, AtLeast(0))            \
  FIELD(DateTime, lastRefreshTime, (DateTime(1900, 1, 1)))
  VESTREL_RECORD_FIELDS(MarketplaceData, VESTREL_MARKETPLACE_DATA_FIELDS);

  Offers* Tab(int tabNr);
};

}  // namespace vestrel
