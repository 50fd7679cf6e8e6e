#pragma once

#include <span>
#include <vector>

#include "engine/events/Event.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"
#include "game/items/ItemType.h"

namespace vestrel {

class CardSO;
class ItemSO;

// Everything the player holds as items, one stack per item sorted by the item's name, and the
// rewards waiting to be shown (battle rewards) and claimed (unclaimed rewards). Every change of the
// held stacks raises ItemsUpdated, which the autosave answers with a full save.
class Inventory {
public:
  using Stacks = std::vector<ItemData>;

  bool hasUnclaimedRewards() const { return !_unclaimedRewards.empty(); }
  bool hasBattleRewards() const { return !_battleRewards.empty(); }

  void AddItem(const ItemData& itemToAdd);
  // Merges each stack in order, sorts once and raises ItemsUpdated once, also for none.
  void AddItems(std::span<const ItemData> itemsToAdd);
  // A stack never goes below 0: taking more than it holds, or an item not held, is logged and
  // changes nothing (ItemsUpdated is raised all the same). Gold taken counts as gold spent, before
  // the stack changes; gold that could not be taken was not spent. Answers whether it was taken.
  bool RemoveItem(const ItemData& itemToRemove);
  void AddGold(int amount);
  void AddGems(int amount);
  bool RemoveGold(int amount);
  bool RemoveGems(int amount);
  int GetItemAmount(const ItemSO& itemSO) const;
  const Stacks& GetAllItems() const { return _items; }
  Stacks GetItems(ItemType itemType) const;

  void AddBattleRewards(std::span<const ItemData> itemData);
  void ClearBattleRewards() { _battleRewards.clear(); }
  // Rewards shown earlier and never claimed are given to the player before new ones are parked.
  void SetUnclaimedRewards(std::span<const ItemData> itemData);
  void ClaimSavedRewards();
  bool HasItemNowUsableFromInventory() const;
  // A card pack: each card adds a copy, or, once the player holds its maximum copies, becomes one
  // soul of its rarity. Answers, per card, the soul it became or an empty stack; asks for a full save.
  Stacks AddCardsAndSouls(std::span<const CardSO* const> cardsObtained);

  engine::Event<> ItemsUpdated;

#define VESTREL_INVENTORY_FIELDS(FIELD) \
  FIELD(Stacks, items, {})               \
  FIELD(Stacks, unclaimedRewards, {})    \
  FIELD(Stacks, battleRewards, {})
  VESTREL_RECORD_FIELDS(Inventory, VESTREL_INVENTORY_FIELDS);

  void SortItems();
  static ItemData GetMonsterSoul(const CardSO& card);
};

}  // namespace vestrel
