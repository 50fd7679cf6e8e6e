/*
 * Fills a fixed set of item boxes from the player's inventory, one tab at a time. Header clicks
 * and inventory changes both lead to UpdateDisplay, which picks the stacks for the tab and passes
 * them to SetInventoryItems to be laid out in the boxes. The tab number is kept, so a redraw
 * without an argument repeats the last choice. Setup has to run before Start, because Start
 * connects the header clicks just when the headers are already set.
 */
#include "game/ui/InventoryDisplay.h"

#include <spdlog/spdlog.h>

#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/items/ItemType.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

void InventoryDisplay::Setup(TextHeaders* headers, std::vector<ItemBox*> inventoryItems, ItemDisplay* itemDisplay) {
  _headers = headers;
  _inventoryItems.clear();
  for (ItemBox* box : inventoryItems) _inventoryItems.emplace_back(box);
  _itemDisplay = itemDisplay;
}

void InventoryDisplay::Start() {
  if (TextHeaders* headers = _headers.get()) headers->HeaderClicked = [this](int tabNr) { UpdateDisplay(tabNr); };
}

// Changes made while the screen was disabled were not heard, so enabling redraws at once besides
// subscribing.
void InventoryDisplay::OnEnable() {
  SaveMaster::inventory().ItemsUpdated.Add(this, [this] { UpdateDisplay(); });
  UpdateDisplay();
}

void InventoryDisplay::OnDisable() { SaveMaster::inventory().ItemsUpdated.Remove(this); }

void InventoryDisplay::UpdateDisplay(int tabNr) {
  switch (tabNr) {
    case ALL_TAB: ShowAllItems(); break;
    case RESOURCES_TAB: ShowResourceItems(); break;
    case CARDS_TAB: ShowCardItems(); break;
    case MICTLAN_TAB: ShowCrystalCaveItems(); break;
    default: break;
  }
  _activeTabNr = tabNr;
}

void InventoryDisplay::ShowAllItems() { SetInventoryItems(SaveMaster::inventory().items()); }
void InventoryDisplay::ShowResourceItems() { SetInventoryItems(SaveMaster::inventory().GetItems(ItemType::Resource)); }
void InventoryDisplay::ShowCardItems() { SetInventoryItems(SaveMaster::inventory().GetItems(ItemType::Cards)); }
void InventoryDisplay::ShowCrystalCaveItems() { SetInventoryItems(SaveMaster::inventory().GetItems(ItemType::Mictlan)); }

// Packs displayable stacks into the boxes in list order without holes. With 3 boxes and 5 stacks,
// one of them not displayable, three boxes are filled and _itemsNotShown ends at 1.
void InventoryDisplay::SetInventoryItems(const std::vector<ItemData>& items) {
  std::size_t next = 0;
  _itemsNotShown = 0;
  for (const ItemData& stack : items) {
    const ItemSO* definition = stack.itemSO();
    // A stack skipped here uses up no box and does not count as one that failed to fit.
    if (definition == nullptr || !definition->displayInInventory()) continue;
    if (next >= _inventoryItems.size()) {
      ++_itemsNotShown;
      continue;
    }
    if (ItemBox* box = _inventoryItems[next].get()) box->SetItem(stack, [this](ItemBox* b) { OnItemBoxClicked(b); });
    ++next;
  }
  // Boxes left over from a fuller tab get an empty stack, which hides them and clears their click
  // action.
  for (; next < _inventoryItems.size(); ++next) {
    if (ItemBox* box = _inventoryItems[next].get()) box->SetItem(ItemData());
  }
  if (_itemsNotShown > 0) spdlog::warn("Inventory: {} stacks do not fit the grid", _itemsNotShown);
}

void InventoryDisplay::OnItemBoxClicked(ItemBox* box) {
  ItemDisplay* display = _itemDisplay.get();
  if (box == nullptr || display == nullptr) return;
  const ItemSO* definition = box->itemData().itemSO();
  // Both permissions come from the same flag; the popup still hides its use-all button when fewer
  // than two uses are possible.
  const bool usable = definition != nullptr && definition->usableFromInventory();
  display->Show(box->itemData(), usable, usable);
}

#ifndef NDEBUG
void InventoryDisplay::AddRandomItems() {
  const std::vector<const ItemSO*> all = SOLibrary::GetAllItemSOs();
  if (all.empty()) return;
  RandomSource& random = RandomSource::Shared();
  for (int i = 0; i < 5; ++i) {
    const ItemSO* item = all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
    if (item != nullptr) SaveMaster::inventory().AddItem(ItemData(*item, 10000));
  }
  // While this component is disabled it has no ItemsUpdated listener, so the redraw is asked for
  // directly.
  UpdateDisplay();
}
#endif

}  // namespace vestrel
