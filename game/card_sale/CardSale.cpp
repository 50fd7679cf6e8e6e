/*
 * Works out the daily offer from names, flags and a refresh time kept in the player's save data,
 * so there is no sale object to hold. RefreshSaleIfNextDay moves the stored names on, and GetSlots
 * turns them into priced slots afresh on each call. Grant and Buy both start from a new GetSlots
 * result, which means a slot bought a moment ago is already refused. Grant hands over the copy
 * without touching the jade, while Buy takes the jade first and then ends in Grant.
 */
#include "game/card_sale/CardSale.h"

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// Percent off by slot index, used when the global settings are missing or their list is too short.
// The order must match the names array in GetSlots: the 100 at index 2 is what makes the rare
// creature free.
constexpr int DEFAULT_DISCOUNTS[CardSale::SLOTS] = {50, 50, 100, 50};

// A flag list shorter than the index counts as not bought, so an empty list means that nothing has
// been bought yet. A negative index turns into a huge unsigned value and also answers false.
bool IsPurchased(const PlayerData& player, int index) {
  const auto& flags = player.cardsPurchased();
  return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

}  // namespace

bool CardSale::RefreshSaleIfNextDay() {
  PlayerData& player = SaveMaster::playerData();
  if (!TimeSystem::IsDifferentDay(player.lastSaleRefreshedTime())) {
    return false;
  }
  // Both creature slots step on with each new day, whichever kind the other two slots show.
  player.SetLastLegendaryCreatureName(
      SOLibrary::GetNextCardSO(player.lastLegendaryCreatureName(), Rarity::Legendary, CardType::Creature));
  player.SetLastRareCreatureName(SOLibrary::GetNextCardSO(player.lastRareCreatureName(), Rarity::Rare, CardType::Creature));
  // The flag still describes the offer that is ending, so a spell day steps the counters and a
  // counter day steps the spells. It has to be read before SetLastSaleRefreshTime below, which
  // changes the kind shown. The names of the other kind stay where they are and carry on from
  // there on their next turn.
  if (player.lastDayWasSpellCard()) {
    player.SetLastLegendaryCounterName(
        SOLibrary::GetNextCardSO(player.lastLegendaryCounterName(), Rarity::Legendary, CardType::Counter));
    player.SetLastRareCounterName(SOLibrary::GetNextCardSO(player.lastRareCounterName(), Rarity::Rare, CardType::Counter));
  } else {
    player.SetLastLegendarySpellName(
        SOLibrary::GetNextCardSO(player.lastLegendarySpellName(), Rarity::Legendary, CardType::Spell));
    player.SetLastRareSpellName(SOLibrary::GetNextCardSO(player.lastRareSpellName(), Rarity::Rare, CardType::Spell));
  }
  // Fresh bought flags, and the kind just stepped becomes the kind shown.
  player.SetLastSaleRefreshTime();
  SaveMaster::RequestLocalSave();
  return true;
}

// Computes in long long so that a large amount times the percentage cannot overflow an int.
// Division drops the remainder: 50 at 25 percent off is 75 * 50 / 100 = 37. A discount above 100
// would give a negative price and is raised to 0.
int CardSale::PriceAfterDiscount(int amount, int discount) {
  const long long price = (100LL - discount) * amount / 100;
  return price < 0 ? 0 : static_cast<int>(price);
}

// The settings' list wins wherever it has an entry, checked per index, so a list of two entries
// still leaves slots 2 and 3 on the defaults. An index outside the slots and the list gets no
// discount.
int CardSale::DiscountOf(int index) {
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  if (settings != nullptr && static_cast<std::size_t>(index) < settings->cardSaleDiscounts().size()) {
    return settings->cardSaleDiscounts()[static_cast<std::size_t>(index)];
  }
  return index >= 0 && index < SLOTS ? DEFAULT_DISCOUNTS[index] : 0;
}

std::array<CardSale::Slot, CardSale::SLOTS> CardSale::GetSlots() {
  PlayerData& player = SaveMaster::playerData();
  // An empty legendary creature name stands for a profile without an offer. In other cases the day
  // is not checked here, so a caller that wants today's offer calls RefreshSaleIfNextDay first.
  if (player.lastLegendaryCreatureName().empty()) {
    RefreshSaleIfNextDay();
  }
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  const int legendaryPrice = settings != nullptr ? settings->legendaryCardPrice() : 100;
  const int rarePrice = settings != nullptr ? settings->rareCardPrice() : 50;
  // Read after the possible refresh above, since that can switch between spells and counters.
  const bool spellDay = player.lastDayWasSpellCard();
  // The position in this array is the slot index: the two legendary cards come first, then the two
  // rare ones. The price choice below (i < 2) and the default discounts rely on this order.
  const std::string* names[SLOTS] = {
      &player.lastLegendaryCreatureName(),
      spellDay ? &player.lastLegendarySpellName() : &player.lastLegendaryCounterName(),
      &player.lastRareCreatureName(),
      spellDay ? &player.lastRareSpellName() : &player.lastRareCounterName(),
  };
  const ItemSO* jade = SOLibrary::jade();
  std::array<Slot, SLOTS> slots;
  for (int i = 0; i < SLOTS; ++i) {
    Slot& slot = slots[static_cast<std::size_t>(i)];
    slot.index = i;
    // A stored name the library no longer has leaves the slot empty until the next day moves it on.
    slot.card = SOLibrary::GetCardSO(*names[i]);
    // A card that exists but is not playable is treated like a missing one, so buyable() is false
    // for it.
    if (slot.card != nullptr && !SOLibrary::IsPlayable(slot.card)) {
      slot.card = nullptr;
    }
    const int amount = i < 2 ? legendaryPrice : rarePrice;
    slot.cost = ItemData(jade != nullptr ? jade->objectName() : std::string("Jade"), amount);
    slot.discount = DiscountOf(i);
    slot.price = PriceAfterDiscount(amount, slot.discount);
    slot.purchased = IsPurchased(player, i);
    if (slot.card != nullptr) {
      // Without a progress record the slot keeps atMaxCopies false; Grant then refuses it on its
      // own check.
      const CardProgressData* progress = player.GetCardProgressData(slot.card->objectName());
      slot.atMaxCopies = progress != nullptr && progress->IsAtMaxCopies();
    }
  }
  return slots;
}

bool CardSale::Grant(int index) {
  if (index < 0 || index >= SLOTS) {
    spdlog::error("CardSale: slot {} does not exist; nothing granted", index);
    return false;
  }
  // The slot is evaluated again here instead of being passed in, so a second call for the same
  // slot on the same day finds it purchased and is refused.
  const Slot slot = GetSlots()[static_cast<std::size_t>(index)];
  if (!slot.buyable()) {
    spdlog::warn("CardSale: slot {} cannot be bought now; nothing granted", index);
    return false;
  }
  PlayerData& player = SaveMaster::playerData();
  CardProgressData* progress = player.GetCardProgressData(slot.card->objectName());
  if (progress == nullptr) {
    spdlog::error("CardSale: no progress record for \"{}\"; nothing granted", slot.card->objectName());
    return false;
  }
  progress->AddCopiesOwned(1);
  player.SetCardPurchased(index);
  return true;
}

bool CardSale::Buy(int index) {
  if (index < 0 || index >= SLOTS) {
    return false;
  }
  const Slot slot = GetSlots()[static_cast<std::size_t>(index)];
  if (!slot.buyable()) {
    return false;
  }
  // With the default discounts the rare creature costs (100 - 100) * 50 / 100 = 0, so the payment
  // is skipped and no jade item needs to exist.
  if (slot.price > 0) {
    const ItemSO* jade = SOLibrary::GetItemSO(slot.cost.objectName());
    // The balance is compared with the discounted price, not with slot.cost, which holds the full
    // amount.
    if (jade == nullptr || SaveMaster::inventory().GetItemAmount(*jade) < slot.price) {
      return false;
    }
    if (!SaveMaster::inventory().RemoveItem(ItemData(slot.cost.objectName(), slot.price))) {
      return false;
    }
  }
  return Grant(index);
}

}  // namespace vestrel
