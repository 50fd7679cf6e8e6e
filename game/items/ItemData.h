#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/items/ItemSO.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class LeanItemData;

// A stack of one item: the definition's object name and an amount. A value record, saved inside
// other records. The empty record (no name, amount 0) stands for no item.
class ItemData {
public:
  ItemData() = default;
  ItemData(const ItemSO& itemSO, int amount);
  ItemData(std::string objectName, int amount);
  explicit ItemData(const LeanItemData& leanItemData);

  bool isValid() const { return !_objectName.empty(); }
  // The definition of that name in the asset library; none when it knows no such name.
  const ItemSO* itemSO() const;

  // The result always keeps the left operand's item; the right one's item is not compared.
  // Amounts stop at the int limits instead of wrapping (a huge saved stack must not turn negative).
  ItemData operator+(const ItemData& other) const;
  ItemData operator-(const ItemData& other) const;
  ItemData operator*(int factor) const;

  bool operator==(const ItemData&) const = default;

  // Named, usable from the inventory, and enough for one use.
  bool IsNowUsableFromInventory() const;
  // How many uses this stack allows (none when the library does not know the item); with the maze
  // hero given, restoratives stop where they fill it.
  int GetTimesUsed(const ItemSO::HeroState* heroAvatar) const;

  // Merges into the first stack of the same item, or appends at the end.
  static void AddToCollection(std::vector<ItemData>& collection, const ItemData& itemToAdd);
  static void AddToCollection(std::vector<ItemData>& collection, std::span<const ItemData> itemsToAdd);
  // Subtracts from the first stack of the same item. Taking more than the stack holds, a negative
  // amount, or an item not in the list is refused (logged, nothing subtracted) and answers false,
  // so no stack ever turns negative. Afterwards every stack at exactly 0 leaves the list.
  static bool RemoveFromCollection(std::vector<ItemData>& collection, const ItemData& itemToRemove);

#define VESTREL_ITEM_DATA_FIELDS(FIELD) \
  FIELD(std::string, objectName, {})    \
  FIELD(int, amount, 0, AtLeast(0))
  VESTREL_RECORD_FIELDS(ItemData, VESTREL_ITEM_DATA_FIELDS);
};

}  // namespace vestrel
