/*
 * Fills the marketplace's three tabs with randomly drawn offers and sells them. Each tab has its
 * own currency and pool of items; DrawOffers combines the two into priced offers, which are stored
 * in the saved marketplace data by the daily redraw, a free refresh or the tutorial. Buying runs
 * from Purchase, which takes the payment, to Grant, which hands over the item and marks the offer
 * as bought. Both go through CheckOffer, so an offer that is locked, sold out or incomplete is
 * turned away on either path.
 */
#include "game/establishments/MarketplaceStock.h"

#include <cstdint>

#include <spdlog/spdlog.h>

#include "game/cards/Utilities.h"
#include "game/establishments/EstablishmentTables.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/Rounding.h"
#include "game/utilities/SaturatingInt.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

using T = EstablishmentTables;

// Static because GetItemsSold returns a reference, which has to outlive the call.
const std::vector<const ItemSO*>& NoItems() {
  static const std::vector<const ItemSO*> none;
  return none;
}

}  // namespace

const ItemSO* MarketplaceStock::GetCostItem(int tabNr) {
  switch (tabNr) {
    case 0: return SOLibrary::gold();
    case 1: return SOLibrary::arenaToken();
    case 2: return SOLibrary::obsidian();
    default: return nullptr;
  }
}

// An unknown tab number falls back to the gold pool here, but GetCostItem gives null for it, so
// DrawOffers still produces nothing.
const std::vector<const ItemSO*>& MarketplaceStock::GetItemsSold(int tabNr) {
  const EstablishmentSettingsSO* settings = SOLibrary::establishmentSettings();
  if (settings == nullptr) return NoItems();
  switch (tabNr) {
    case 1: return settings->itemsSoldForArenaTokens();
    case 2: return settings->itemsSoldForObsidian();
    default: return settings->itemsSoldForGold();
  }
}

// The product is formed in 64 bits, as amount, unit price and multiplier together can exceed an
// int. For 3 units at 50 with multiplier 1 and discount 20, the base is 150 and the price 80 *
// 0.01 * 150 = 120.
int MarketplaceStock::Price(int amount, int pricePerUnit, int currencyMultiplier, int discount) {
  const std::int64_t base = static_cast<std::int64_t>(amount) * pricePerUnit * currencyMultiplier;
  return Rounding::RoundProduct(static_cast<float>(100 - discount), 0.01f, static_cast<float>(base));
}

// Gives 0 or a discount in steps of 5 percent. At level 1 the roll has to be 15 or less; a draw of
// 12.4 is then divided to 2.48, rounded to 2 and returned as 10. The level maximums are multiples
// of 5, so rounding does not carry a draw past them.
int MarketplaceStock::DrawDiscount(int level) {
  const float roll = Utilities::GetRandomRoll();
  if (!(roll <= static_cast<float>(T::At(T::DISCOUNT_CHANCE, level)))) return 0;
  const float a = RandomSource::Shared().Range(MIN_DISCOUNT, static_cast<float>(T::At(T::MAX_DISCOUNT, level))) / 5.0f;
  return 5 * Rounding::RoundToInt(a);
}

std::vector<PurchasableItemData> MarketplaceStock::DrawOffers(int tabNr) {
  std::vector<PurchasableItemData> offers;
  const ItemSO* cost = GetCostItem(tabNr);
  const auto& pool = GetItemsSold(tabNr);
  if (cost == nullptr || pool.empty()) {
    spdlog::error("MarketplaceStock: tab {} has no currency or nothing to sell; it stays empty", tabNr);
    return offers;
  }
  float total = 0.0f;
  for (const ItemSO* item : pool) total += item->weightedChance();
  const int level = SaveMaster::marketplaceData().level();
  // All slots get an offer, including those the level still locks, so a slot opened by an upgrade
  // already has something in it. The pool is not reduced between slots, which means the same item
  // can appear more than once.
  for (int slot = 0; slot < EstablishmentSettingsSO::MARKETPLACE_SLOTS; ++slot) {
    const float r = RandomSource::Shared().Range(0.0f, total);
    // Weighted pick by running sum: with weights 1 and 3, a draw of 0.5 takes the first item and
    // 2.5 the second. The last item stands ready in case float rounding leaves the draw above the
    // final sum.
    const ItemSO* chosen = pool.back();
    float sum = 0.0f;
    for (const ItemSO* item : pool) {
      sum += item->weightedChance();
      if (r <= sum) {
        chosen = item;
        break;
      }
    }
    const int amount = chosen->GetPurchaseQuantity();
    const int discount = DrawDiscount(level);
    const int price = Price(amount, chosen->pricePerUnit(), cost->currencyMultiplier(), discount);
    offers.emplace_back(ItemData(*chosen, amount), ItemData(*cost, price), discount, false);
  }
  return offers;
}

void MarketplaceStock::RefreshItemData(int tabNr) {
  const auto offers = DrawOffers(tabNr);
  SaveMaster::marketplaceData().SetPurchasableItemData(offers, tabNr);
}

bool MarketplaceStock::RefreshItemsIfNextDay() {
  MarketplaceData& marketplace = SaveMaster::marketplaceData();
  if (!marketplace.IsAutoRefreshable()) return false;
  // Stamping the present time without drawing makes the next redraw count from the corrected clock
  // instead of waiting for the old date to come round again.
  if (TimeSystem::currentDateTime().date() < marketplace.lastRefreshTime().date()) {
    spdlog::warn("MarketplaceStock: the clock lies before the last redraw; no redraw for the missing days");
    marketplace.SetLastAutoRefreshTime();
    return false;
  }
  for (int tab = 0; tab < TAB_COUNT; ++tab) RefreshItemData(tab);
  // The setter receives the whole per-level table, not the entry for the current level.
  marketplace.SetFreeRefreshes(T::FREE_REFRESHES);
  marketplace.SetLastAutoRefreshTime();
  return true;
}

bool MarketplaceStock::UseFreeRefresh(int tabNr) {
  MarketplaceData& marketplace = SaveMaster::marketplaceData();
  // The tab is tested before the counter drops, so a bad tab number costs no refresh.
  if (marketplace.freeRefreshesLeft() <= 0 || tabNr < 0 || tabNr >= TAB_COUNT) return false;
  marketplace.DecreaseRefreshesLeft();
  RefreshItemData(tabNr);
  SaveMaster::RequestLocalSave();
  return true;
}

void MarketplaceStock::SetTutorialItems() {
  // A daily redraw that is due has to come first; run after the tutorial offers were stored, it
  // would overwrite them in tab 0.
  RefreshItemsIfNextDay();
  const EstablishmentSettingsSO* settings = SOLibrary::establishmentSettings();
  const ItemSO* gold = SOLibrary::gold();
  if (settings == nullptr || gold == nullptr) {
    spdlog::error("MarketplaceStock: the tutorial offers need the establishment settings and gold");
    return;
  }
  std::vector<PurchasableItemData> offers;
  for (const ItemReward& reward : settings->tutorialItems()) {
    if (static_cast<int>(offers.size()) >= EstablishmentSettingsSO::MARKETPLACE_SLOTS) break;
    if (reward.itemSO() == nullptr) continue;
    // Tutorial offers are sold at the plain unit price in gold, with neither discount nor currency
    // multiplier, and the 64-bit product is clamped to the int range.
    const int price = SaturatingInt::Clamp(static_cast<std::int64_t>(reward.itemAmount()) * reward.itemSO()->pricePerUnit());
    offers.emplace_back(reward.itemData(), ItemData(*gold, price), 0, false);
  }
  SaveMaster::marketplaceData().SetPurchasableItemData(offers, 0);
}

int MarketplaceStock::SlotsUnlocked() { return T::At(T::SLOTS_UNLOCKED, SaveMaster::marketplaceData().level()); }
// Slots count from 0: slot 4 is the fifth, closed at level 2 where 4 are unlocked and open from
// level 3 where 5 are.
bool MarketplaceStock::IsSlotLocked(int slot) { return T::IsLocked(slot, T::SLOTS_UNLOCKED, SaveMaster::marketplaceData().level()); }
// Slot 5 gives level 6, while slot 6 gives 0 because no level unlocks seven.
int MarketplaceStock::LevelOpeningSlot(int slot) { return T::FirstLevelOpening(slot, T::SLOTS_UNLOCKED); }

// The range test guards the indexing below it, and a locked slot reports Locked even if its offer
// was already bought. Whether the player can pay is left to Purchase.
MarketplaceStock::PurchaseRefusal MarketplaceStock::CheckOffer(int tabNr, int slot) {
  const auto* offers = SaveMaster::marketplaceData().GetPurchasableItemData(tabNr);
  if (offers == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= offers->size()) return PurchaseRefusal::NoSuchOffer;
  if (IsSlotLocked(slot)) return PurchaseRefusal::Locked;
  const PurchasableItemData& offer = (*offers)[static_cast<std::size_t>(slot)];
  if (offer.purchased()) return PurchaseRefusal::SoldOut;
  if (offer.itemSoldData().itemSO() == nullptr || offer.costItemData().itemSO() == nullptr) {
    return PurchaseRefusal::MissingContent;
  }
  return PurchaseRefusal::None;
}

// Takes no payment itself, so a direct call gives the item for free. It repeats the offer check
// because it can be called without Purchase.
MarketplaceStock::PurchaseRefusal MarketplaceStock::Grant(int tabNr, int slot) {
  const PurchaseRefusal refusal = CheckOffer(tabNr, slot);
  if (refusal != PurchaseRefusal::None) {
    spdlog::error("MarketplaceStock: offer {} of tab {} cannot be granted (reason {})", slot, tabNr,
                  static_cast<int>(refusal));
    return refusal;
  }
  MarketplaceData& marketplace = SaveMaster::marketplaceData();
  const ItemData sold = (*marketplace.GetPurchasableItemData(tabNr))[static_cast<std::size_t>(slot)].itemSoldData();
  SaveMaster::AtomicChange grant;
  SaveMaster::inventory().AddItem(sold);
  marketplace.SetOfferPurchased(tabNr, slot);
  SaveMaster::statisticsData().AddItemsPurchased();
  return PurchaseRefusal::None;
}

MarketplaceStock::PurchaseRefusal MarketplaceStock::Purchase(int tabNr, int slot) {
  const PurchaseRefusal refusal = CheckOffer(tabNr, slot);
  if (refusal != PurchaseRefusal::None) return refusal;
  const ItemData cost = (*SaveMaster::marketplaceData().GetPurchasableItemData(tabNr))[static_cast<std::size_t>(slot)].costItemData();
  if (SaveMaster::inventory().GetItemAmount(*cost.itemSO()) < cost.amount()) return PurchaseRefusal::NotAffordable;
  // Opened before the payment and held until Grant returns, so that cost, item and sold mark
  // belong to one change.
  SaveMaster::AtomicChange purchase;
  // A price of 0 skips the removal; if the removal fails, the purchase ends before anything is
  // granted.
  if (cost.amount() > 0 && !SaveMaster::inventory().RemoveItem(cost)) return PurchaseRefusal::NotAffordable;
  return Grant(tabNr, slot);
}

}  // namespace vestrel
