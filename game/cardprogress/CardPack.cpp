/*
 * Prices, draws and opens the shop's card packs. Buy takes the jade and hands over to Open, which
 * draws the cards, puts them into the inventory and counts the pack in the statistics. Both hold
 * an AtomicChange until they return, so Open's change runs nested inside Buy's. Amounts and price
 * are read from the establishment settings at every call.
 */
#include "game/cardprogress/CardPack.h"

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/cards/Rarity.h"
#include "game/cards/Utilities.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {
int CardPack::Price() {
  const auto* settings = SOLibrary::establishmentSettings();
  // Without settings the price is 0, which Buy refuses instead of giving the pack away.
  return settings != nullptr ? settings->cardPackPrice() : 0;
}
int CardPack::CommonAmount() {
  const auto* settings = SOLibrary::establishmentSettings();
  return settings != nullptr ? settings->commonCardAmount() : 6;
}
int CardPack::RareAmount() {
  const auto* settings = SOLibrary::establishmentSettings();
  return settings != nullptr ? settings->rareCardAmount() : 3;
}
int CardPack::LegendaryAmount() {
  const auto* settings = SOLibrary::establishmentSettings();
  return settings != nullptr ? settings->legendaryCardAmount() : 1;
}

std::vector<const CardSO*> CardPack::Draw(int commons, int rares, int legendaries) {
  std::vector<const CardSO*> cards;
  const std::pair<int, Rarity> parts[] = {{commons, Rarity::Common}, {rares, Rarity::Rare}, {legendaries, Rarity::Legendary}};
  for (const auto& [count, rarity] : parts) {
    for (int i = 0; i < count; ++i) {
      // A rarity without a card to draw is skipped, so the result can be shorter than the three
      // counts together.
      if (const CardSO* card = Utilities::GetRandomCardOfRarity(rarity)) cards.push_back(card);
    }
  }
  return cards;
}

const CardSO* CardPack::TutorialCard() {
  const auto* settings = SOLibrary::establishmentSettings();
  return settings != nullptr ? settings->tutorialCard() : nullptr;
}

CardPackOpening CardPack::AddCards(std::vector<const CardSO*> cards, const CardSO* onlyCard) {
  if (onlyCard != nullptr) cards.assign(1, onlyCard);
  CardPackOpening opening;
  // The souls must be taken before the move on the next line, which leaves `cards` without its
  // contents.
  opening.souls = SaveMaster::inventory().AddCardsAndSouls(cards);
  opening.cards = std::move(cards);
  return opening;
}

CardPackOpening CardPack::Open(const CardSO* onlyCard) {
  SaveMaster::AtomicChange open;
  CardPackOpening opening = AddCards(Draw(CommonAmount(), RareAmount(), LegendaryAmount()), onlyCard);
  SaveMaster::statisticsData().AddCardPacksOpened();
  return opening;
}

CardPackOpening CardPack::Buy(const CardSO* onlyCard) {
  const ItemSO* jade = SOLibrary::jade();
  const int price = Price();
  // The null test comes first because the amount check dereferences jade.
  if (jade == nullptr || price <= 0 || SaveMaster::inventory().GetItemAmount(*jade) < price) {
    spdlog::warn("CardPack: a pack costs {} jade, which the player does not have", price);
    return {};
  }
  SaveMaster::AtomicChange purchase;
  // RemoveItem can still refuse; then nothing is drawn or counted.
  if (!SaveMaster::inventory().RemoveItem(ItemData(*jade, price))) return {};
  return Open(onlyCard);
}

}  // namespace vestrel
