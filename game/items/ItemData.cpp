/*
 * Does arithmetic on item stacks and keeps lists of stacks merged by item name. A stack holds just
 * a name and an amount; itemSO looks the definition up in LiveContent on each call, and the usage
 * questions depend on that lookup. AddToCollection and RemoveFromCollection work on the first
 * stack with a matching name and change its amount through operator+ and operator-, which clamp at
 * the int limits.
 */
#include "game/items/ItemData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "game/content/LiveContent.h"
#include "game/items/LeanItemData.h"

namespace vestrel {

namespace {

// Callers compute in long long, where the sum, difference or product of two ints cannot overflow,
// and narrow the result here: 2147483647 + 1 stays 2147483647.
int Saturated(long long amount) {
  return static_cast<int>(
      std::clamp<long long>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ItemData::ItemData(const ItemSO& itemSO, int amount) : _objectName(itemSO.objectName()), _amount(amount) {}

ItemData::ItemData(std::string objectName, int amount) : _objectName(std::move(objectName)), _amount(amount) {}

ItemData::ItemData(const LeanItemData& leanItemData)
    : _objectName(leanItemData.objectName()), _amount(leanItemData.amount()) {}

ItemData ItemData::operator+(const ItemData& other) const {
  return {_objectName, Saturated(static_cast<long long>(_amount) + other._amount)};
}

// The result may be negative, as 2 - 5 gives -3, so RemoveFromCollection compares the amounts
// before it subtracts.
ItemData ItemData::operator-(const ItemData& other) const {
  return {_objectName, Saturated(static_cast<long long>(_amount) - other._amount)};
}

ItemData ItemData::operator*(int factor) const {
  return {_objectName, Saturated(static_cast<long long>(_amount) * factor)};
}

void ItemData::AddToCollection(std::vector<ItemData>& collection, const ItemData& itemToAdd) {
  const auto it = std::find_if(collection.begin(), collection.end(),
                               [&](const ItemData& held) { return held._objectName == itemToAdd._objectName; });
  if (it != collection.end()) {
    *it = *it + itemToAdd;
  } else {
    // Appended as it is, so a stack of amount 0 stays in the list until the next
    // RemoveFromCollection sweeps it out.
    collection.push_back(itemToAdd);
  }
}

void ItemData::AddToCollection(std::vector<ItemData>& collection, std::span<const ItemData> itemsToAdd) {
  for (const auto& item : itemsToAdd) {
    AddToCollection(collection, item);
  }
}

const ItemSO* ItemData::itemSO() const { return LiveContent::Find<ItemSO>(_objectName); }

bool ItemData::IsNowUsableFromInventory() const {
  if (_objectName.empty()) {
    return false;
  }
  const ItemSO* definition = itemSO();
  // With 3 removed per use, a stack of 3 passes and a stack of 2 does not.
  return definition != nullptr && definition->usableFromInventory() && _amount >= definition->amountRemovedOnUsage();
}

int ItemData::GetTimesUsed(const ItemSO::HeroState* heroAvatar) const {
  const ItemSO* definition = itemSO();
  // Logged here, while IsNowUsableFromInventory quietly answers false for the same case.
  if (definition == nullptr) {
    spdlog::error("ItemData: no item definition \"{}\"; it cannot be used", _objectName);
    return 0;
  }
  return definition->GetTimesUsed(_amount, heroAvatar);
}

bool ItemData::RemoveFromCollection(std::vector<ItemData>& collection, const ItemData& itemToRemove) {
  bool removed = false;
  const auto it = std::find_if(collection.begin(), collection.end(),
                               [&](const ItemData& held) { return held._objectName == itemToRemove._objectName; });
  // The order of the tests matters. The missing stack comes first because the later branches
  // dereference the iterator. The negative amount comes before the comparison with the held
  // amount, since 5 held is not less than -3 and subtracting -3 would raise the stack to 8.
  if (it == collection.end()) {
    const ItemSO* definition = itemToRemove.itemSO();
    spdlog::error("Item not found {} amount = {}", definition != nullptr ? definition->objectName() + " (ItemSO)" : "",
                  itemToRemove._amount);
  } else if (itemToRemove._amount < 0) {
    spdlog::error("ItemData: refused to remove a negative amount ({}) of {}", itemToRemove._amount,
                  itemToRemove._objectName);
  } else if (it->_amount < itemToRemove._amount) {
    // A stack never goes below 0: taking more than is held takes nothing.
    spdlog::error("ItemData: refused to remove {} {}; only {} held", itemToRemove._amount, itemToRemove._objectName,
                  it->_amount);
  } else {
    *it = *it - itemToRemove;
    removed = true;
  }
  // Runs after a refusal too and sweeps the whole list, not just the matched stack. It must come
  // last because erasing invalidates the iterator used above.
  std::erase_if(collection, [](const ItemData& held) { return held._amount == 0; });
  return removed;
}

}  // namespace vestrel
