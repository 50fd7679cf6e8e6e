/*
 * Keeps the player's item stacks and moves rewards into them. Adding goes through AddItem or
 * AddItems, which merge, sort and then raise ItemsUpdated, so listeners see the finished list.
 * Gold and gem methods wrap the amount in an ItemData and use the same paths. Battle rewards and
 * unclaimed rewards are separate lists that stay out of the item counts until they are added.
 */
#include "game/saving/data/Inventory.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/cards/CardSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/cards/Utilities.h"

namespace vestrel {

void Inventory::SortItems() {
  std::stable_sort(_items.begin(), _items.end(), [](const ItemData& a, const ItemData& b) {
    return Utilities::AlphabeticalLess(a.objectName(), b.objectName());
  });
}

void Inventory::AddItem(const ItemData& itemToAdd) {
  ItemData::AddToCollection(_items, itemToAdd);
  SortItems();
  ItemsUpdated.Invoke();
}

void Inventory::AddItems(std::span<const ItemData> itemsToAdd) {
  ItemData::AddToCollection(_items, itemsToAdd);
  SortItems();
  ItemsUpdated.Invoke();
}

bool Inventory::RemoveItem(const ItemData& itemToRemove) {
  const ItemSO* gold = SOLibrary::gold();
  // Checked before the removal because the stack is smaller afterwards: taking 100 of 120 gold
  // leaves 20, which would fail the comparison. Asking for 80 while holding 50 is not counted as
  // spent.
  if (gold != nullptr && itemToRemove.objectName() == gold->objectName() && itemToRemove.amount() > 0 &&
      GetItemAmount(*gold) >= itemToRemove.amount()) {
    SaveMaster::statisticsData().AddGoldSpent(itemToRemove.amount());
  }
  const bool removed = ItemData::RemoveFromCollection(_items, itemToRemove);
  ItemsUpdated.Invoke();
  return removed;
}

// Does nothing when the library has no gold item; AddGems does the same for jade.
void Inventory::AddGold(int amount) {
  if (const ItemSO* gold = SOLibrary::gold()) {
    AddItem(ItemData(*gold, amount));
  }
}

void Inventory::AddGems(int amount) {
  if (const ItemSO* jade = SOLibrary::jade()) {
    AddItem(ItemData(*jade, amount));
  }
}

// Answers false without touching the stacks or raising ItemsUpdated when the library has no gold
// item.
bool Inventory::RemoveGold(int amount) {
  const ItemSO* gold = SOLibrary::gold();
  return gold != nullptr && RemoveItem(ItemData(*gold, amount));
}

bool Inventory::RemoveGems(int amount) {
  const ItemSO* jade = SOLibrary::jade();
  return jade != nullptr && RemoveItem(ItemData(*jade, amount));
}

// Reads the first stack with the item's name, which is the whole amount because adding merges
// equal items into one stack. An item not held gives 0.
int Inventory::GetItemAmount(const ItemSO& itemSO) const {
  const auto it = std::find_if(_items.begin(), _items.end(),
                               [&](const ItemData& stack) { return stack.objectName() == itemSO.objectName(); });
  return it == _items.end() ? 0 : it->amount();
}

Inventory::Stacks Inventory::GetItems(ItemType itemType) const {
  Stacks result;
  for (const auto& stack : _items) {
    const ItemSO* itemSO = stack.itemSO();
    // A stack whose item cannot be resolved has no type to compare and is left out.
    if (itemSO != nullptr && itemSO->itemType() == itemType) {
      result.push_back(stack);
    }
  }
  return result;
}

void Inventory::AddBattleRewards(std::span<const ItemData> itemData) {
  ItemData::AddToCollection(_battleRewards, itemData);
  // The held stacks do not change here, so ItemsUpdated is not raised and the save has to be
  // requested directly.
  SaveMaster::RequestLocalSave();
}

void Inventory::SetUnclaimedRewards(std::span<const ItemData> itemData) {
  if (hasUnclaimedRewards()) {
    const Stacks earlier = std::move(_unclaimedRewards);
    // Emptied before AddItems raises ItemsUpdated, so a save made in answer does not hold the same
    // rewards both as items and as unclaimed.
    _unclaimedRewards.clear();
    AddItems(earlier);
  }
  _unclaimedRewards.assign(itemData.begin(), itemData.end());
}

// Empties the list before adding, as SetUnclaimedRewards does. With nothing to claim, ItemsUpdated
// is still raised.
void Inventory::ClaimSavedRewards() {
  const Stacks claimed = std::move(_unclaimedRewards);
  _unclaimedRewards.clear();
  AddItems(claimed);
}

bool Inventory::HasItemNowUsableFromInventory() const {
  return std::any_of(_items.begin(), _items.end(), [](const ItemData& stack) { return stack.IsNowUsableFromInventory(); });
}

Inventory::Stacks Inventory::AddCardsAndSouls(std::span<const CardSO* const> cardsObtained) {
  // One slot per card from the start, so result[i] belongs to cardsObtained[i] even when a card is
  // left out or only adds a copy.
  Stacks result(cardsObtained.size());
  PlayerData& player = SaveMaster::playerData();
  for (std::size_t i = 0; i < cardsObtained.size(); ++i) {
    const CardSO* card = cardsObtained[i];
    CardProgressData* progress = card != nullptr ? player.GetCardProgressData(card->objectName()) : nullptr;
    if (progress == nullptr) {
      spdlog::error("Inventory: a card pack holds {}, which has no progress record; left out",
                    card != nullptr ? card->objectName() : std::string("no card"));
      continue;
    }
    // Tested before each copy: later copies of one card turn to souls once the earlier ones filled it.
    if (progress->IsAtMaxCopies()) {
      result[i] = GetMonsterSoul(*card);
      if (result[i].isValid()) {
        AddItem(result[i]);
      }
    } else {
      progress->AddCopiesOwned(1);
    }
  }
  // Needed because an added copy changes no item stack, so a pack without souls raises no
  // ItemsUpdated that would lead to a save.
  SaveMaster::RequestFullSave();
  return result;
}

// A rarity outside the three cases, or a soul item the library lacks, ends in the same logged
// error and an empty stack; the caller tests isValid before adding it.
ItemData Inventory::GetMonsterSoul(const CardSO& card) {
  const ItemSO* soul = nullptr;
  switch (card.rarity()) {
    case Rarity::Common:
      soul = SOLibrary::commonSoul();
      break;
    case Rarity::Rare:
      soul = SOLibrary::rareSoul();
      break;
    case Rarity::Legendary:
      soul = SOLibrary::legendarySoul();
      break;
    default:
      break;
  }
  if (soul == nullptr) {
    spdlog::error("Inventory: no soul item for the rarity of {}", card.objectName());
    return {};
  }
  return ItemData(*soul, 1);
}

}  // namespace vestrel
