/*
 * Lists the stacks the current run has collected, sorted by kind on a copy, as one text with a
 * line per stack, rebuilt from the run data at each showing.
 */
#include "game/mictlan/ItemsCollectedDisplay.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/MictlanText.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

std::vector<ItemData> ItemsCollectedDisplay::SortedItems(const std::vector<ItemData>& collected) {
  std::vector<ItemData> sorted = collected;
  // The item type's number is the sort rank; a stack without a definition ranks 99, behind
  // lower-numbered types.
  const auto kind = [](const ItemData& stack) {
    const ItemSO* item = stack.itemSO();
    return item != nullptr ? static_cast<int>(item->itemType()) : 99;
  };
  // Stable, so two stacks of one kind stay in the order given.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const ItemData& a, const ItemData& b) { return kind(a) < kind(b); });
  return sorted;
}

void ItemsCollectedDisplay::Show() {
  if (_panel != nullptr) _panel->SetActive(true);
  SetUI();
}

void ItemsCollectedDisplay::Hide() {
  if (_panel != nullptr) _panel->SetActive(false);
}

void ItemsCollectedDisplay::SetUI() {
  if (_list == nullptr) return;
  std::string text;
  for (const ItemData& stack : SortedItems(SaveMaster::mictlanData().itemsCollectedThisRun())) {
    const ItemSO* item = stack.itemSO();
    // Without a definition there is no name key, so the object's name stands in.
    text += fmt::format("{}  × {}\n", item != nullptr ? MictlanText(item->itemName().key()) : stack.objectName(), stack.amount());
  }
  _list->SetText(text.empty() ? MictlanText("id_mictlan_nothing_yet") : text);
}

}  // namespace vestrel
