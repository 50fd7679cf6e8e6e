/*
 * Draws the ship's offers into the save and keeps the offer displays in step with it. Start
 * refreshes the saved offers if they are due, draws the screen, and then subscribes to inventory
 * changes and to replacement of the save, both of which only redraw. A display is given just its
 * index and reads the offer from the save itself, so the saved list is the one link between
 * drawing offers and showing them.
 */
#include "game/ui/MerchantShipTab.h"

#include <spdlog/spdlog.h>

#include "game/general/MerchantShipSettingsSO.h"
#include "game/general/MerchantShipTrade.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/TradeOfferData.h"
#include "game/ui/TradeOfferDisplay.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void MerchantShipTab::Setup(std::vector<TradeOfferDisplay*> tradeOfferDisplays) {
  _tradeOfferDisplays.clear();
  for (TradeOfferDisplay* display : tradeOfferDisplays) _tradeOfferDisplays.emplace_back(display);
}

std::vector<const MerchantShipTrade*> MerchantShipTab::GetRandomTradeOffers(const MerchantShipSettingsSO& settings,
                                                                            RandomSource& random) {
  std::vector<const MerchantShipTrade*> trades;
  for (int pool = 0; pool < TRADE_OFFERS; ++pool) {
    const auto possible = settings.PossibleTrades(pool);
    // One empty pool discards the trades already picked, so the caller gets a full set or nothing
    // and can tell failure by the size alone.
    if (possible.empty()) return {};
    trades.push_back(&possible[static_cast<std::size_t>(random.Next(static_cast<int>(possible.size())))]);
  }
  return trades;
}

bool MerchantShipTab::SetNewTradeOffersData(RandomSource& random) {
  const MerchantShipSettingsSO* settings = SOLibrary::merchantShipSettings();
  if (settings == nullptr) {
    spdlog::error("MerchantShipTab: no merchant ship settings; the ship offers nothing");
    return false;
  }
  const std::vector<const MerchantShipTrade*> trades = GetRandomTradeOffers(*settings, random);
  if (trades.size() != static_cast<std::size_t>(TRADE_OFFERS)) {
    spdlog::error("MerchantShipTab: a pool of trades is empty; the saved offers stay");
    return false;
  }
  std::vector<TradeOfferData> offers;
  for (const MerchantShipTrade* trade : trades) {
    ItemData ship = trade->GetShipItemDataWithRandomAmount(random);
    ItemData player = trade->GetPlayerItemDataWithRandomAmount(random);
    offers.emplace_back(std::move(ship), std::move(player), false);
  }
  EstablishmentData& establishments = SaveMaster::establishmentData();
  // The list and its time stamp change together, and only after a complete draw. A failed draw
  // keeps the old stamp, so the next due check tries again.
  establishments.SetMerchantShipData(offers);
  establishments.SetLastMerchantShipRefreshTime();
  // Saved at once: leaving the game must not draw the day's offers anew.
  SaveMaster::RequestLocalSave();
  return true;
}

bool MerchantShipTab::RefreshTradeOffersIfDue(RandomSource& random) {
  const EstablishmentData& establishments = SaveMaster::establishmentData();
  // With no saved offers a draw is due whatever the stamp says, so the stamp is compared only when
  // there are some.
  if (!establishments.tradeOffers().empty() && !TimeSystem::IsDifferentDay(establishments.lastMerchantShipRefreshTime())) {
    return false;
  }
  return SetNewTradeOffersData(random);
}

void MerchantShipTab::Start() {
  RefreshTradeOffersIfDue(RandomSource::Shared());
  UpdateUI();
  SaveMaster::inventory().ItemsUpdated.Add(this, [this] { UpdateUI(); });
  // A loaded or cloud save brings a new inventory and new offers.
  SaveMaster::SaveObjectReplaced.Add(this, [this] {
    // The subscription sits on the inventory object and has to be made again on the new one.
    // Removing first avoids holding two if the object is still the same.
    SaveMaster::inventory().ItemsUpdated.Remove(this);
    SaveMaster::inventory().ItemsUpdated.Add(this, [this] { UpdateUI(); });
    UpdateUI();
  });
}

// Both callbacks capture this, so they have to be gone before the tab is.
void MerchantShipTab::OnDestroy() {
  SaveMaster::inventory().ItemsUpdated.Remove(this);
  SaveMaster::SaveObjectReplaced.Remove(this);
}

void MerchantShipTab::UpdateUI() {
  for (std::size_t i = 0; i < _tradeOfferDisplays.size(); ++i) {
    if (TradeOfferDisplay* display = _tradeOfferDisplays[i].get()) display->SetUI(static_cast<int>(i));
  }
}

}  // namespace vestrel
