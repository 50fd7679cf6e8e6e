/*
 * Keeps three lists of offers behind a tab number, together with a level and a count of free
 * refreshes. Tab() is the one place that maps a number to a list; reading, replacing and buying
 * offers go through it. The refresh count depends on the level only at the moment SetFreeRefreshes
 * runs, so UpgradeLevel by itself leaves the count as it was.
 */
#include "game/saving/data/MarketplaceData.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

MarketplaceData::Offers* MarketplaceData::Tab(int tabNr) {
  switch (tabNr) {
    case 0:
      return &_normalItemData;
    case 1:
      return &_arenaItemData;
    case 2:
      return &_obsidianItemData;
    default:
      return nullptr;
  }
}

const MarketplaceData::Offers* MarketplaceData::GetPurchasableItemData(int tabNr) const {
  // Tab() only picks an address and writes nothing, and the result becomes const again on return.
  return const_cast<MarketplaceData*>(this)->Tab(tabNr);
}

void MarketplaceData::SetPurchasableItemData(std::span<const PurchasableItemData> purchasableItemData, int tabNr) {
  if (Offers* tab = Tab(tabNr)) {
    tab->assign(purchasableItemData.begin(), purchasableItemData.end());
  }
}

bool MarketplaceData::SetOfferPurchased(int tabNr, int slot) {
  Offers* tab = Tab(tabNr);
  if (tab == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= tab->size()) {
    return false;
  }
  (*tab)[static_cast<std::size_t>(slot)].SetPurchased();
  return true;
}

void MarketplaceData::SetLastAutoRefreshTime() { _lastRefreshTime = TimeSystem::currentDateTime(); }

bool MarketplaceData::IsAutoRefreshable() const { return TimeSystem::IsDifferentDay(_lastRefreshTime); }

void MarketplaceData::SetFreeRefreshes(std::span<const int> values) {
  // Levels count from 1 and the table from 0, so level 3 reads values[2].
  const auto index = static_cast<std::size_t>(_level - 1);
  if (_level < 1 || index >= values.size()) {
    spdlog::error("MarketplaceData: no free refreshes given for level {} (table of {})", _level, values.size());
    return;
  }
  // A negative table entry becomes 0, which keeps the field's lower bound.
  _freeRefreshesLeft = std::max(0, values[index]);
}

void MarketplaceData::AddFreeRefresh() {
  if (_freeRefreshesLeft < std::numeric_limits<int>::max()) {
    ++_freeRefreshesLeft;
  }
}

void MarketplaceData::DecreaseRefreshesLeft() {
  if (_freeRefreshesLeft > 0) {
    --_freeRefreshesLeft;
  }
}

void MarketplaceData::UpgradeLevel() {
  if (_level >= MAX_LEVEL) {
    spdlog::error("MarketplaceData: already at the highest level {}", MAX_LEVEL);
    return;
  }
  ++_level;
  SaveMaster::statisticsData().SetHighestEstablishmentLevel(_level);
}

}  // namespace vestrel
