/*
 * Keeps a button's number in step with the held amount of one item and opens the item popup on a
 * tap. Setup supplies the item and the widgets, and from then on enabling and inventory changes
 * both go through UpdateDisplay. Taps read the inventory afresh instead of using the number on
 * show.
 */
#include "game/ui/ItemButton.h"

#include <algorithm>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/ItemDisplay.h"

namespace vestrel {

void ItemButton::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_itemIcon);
  map.Remap(_button);
  map.Remap(_amountText);
  map.Remap(_itemDisplay);
}

void ItemButton::Setup(engine::Image* itemIcon, engine::Button* button, engine::Text* amountText,
                       ItemDisplay* itemDisplay, const ItemSO* itemSO) {
  _itemIcon = itemIcon;
  _button = button;
  _amountText = amountText;
  _itemDisplay = itemDisplay;
  _itemSO = itemSO;
  if (itemIcon != nullptr && itemSO != nullptr) itemIcon->SetTexturePath(itemSO->icon());
  if (button != nullptr) button->onClick.Add(this, [this] { ShowItem(); });
  // If the button was enabled before Setup, OnEnable has already drawn it without an item, so it
  // is drawn again. Otherwise OnEnable will do it.
  if (enabled() && gameObject().activeInHierarchy()) UpdateDisplay();
}

void ItemButton::OnEnable() {
  if (!_listening) {
    SaveMaster::inventory().ItemsUpdated.Add(this, [this] { UpdateDisplay(); });
    _listening = true;
  }
  UpdateDisplay();
}

void ItemButton::OnDisable() {
  SaveMaster::inventory().ItemsUpdated.Remove(this);
  _listening = false;
}

void ItemButton::UpdateDisplay() {
  const int held = _itemSO != nullptr ? SaveMaster::inventory().GetItemAmount(*_itemSO) : 0;
  // Holding 12000 shows 9999. Without an item the count is 0, which also makes the button
  // untappable.
  const int shown = std::min(held, MAX_DISPLAY_AMOUNT);
  if (engine::Text* text = _amountText.get()) text->SetText(std::to_string(shown));
  if (engine::Button* button = _button.get()) button->SetInteractable(shown > 0);
}

void ItemButton::ShowItem() {
  ItemDisplay* display = _itemDisplay.get();
  if (display == nullptr || _itemSO == nullptr) return;
  // Passes the real amount, not the capped one: a button showing 9999 can open a popup with 12000.
  display->Show(ItemData(*_itemSO, SaveMaster::inventory().GetItemAmount(*_itemSO)), true, true);
}

}  // namespace vestrel
