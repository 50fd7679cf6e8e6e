/*
 * The three SetUI overloads form a chain: the first stores the item, the second looks up how many
 * of it the save's inventory holds, and the third writes the text and gives the verdict. Callers
 * may enter at any step, and the stored item serves later amount-only calls and the tap.
 */
#include "game/ui/ItemRequirement.h"

#include <fmt/format.h>

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/ItemDisplay.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

// A clone starts with copies of the original's references, so these three are remapped; _item
// stays as it is, since it points at item data and not at a part of the screen.
void ItemRequirement::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_icon);
  map.Remap(_amountRequiredText);
  map.Remap(_itemDisplay);
}

void ItemRequirement::Setup(engine::Image* icon, engine::Text* amountRequiredText, ItemDisplay* itemDisplay) {
  _icon = icon;
  _amountRequiredText = amountRequiredText;
  _itemDisplay = itemDisplay;
}

bool ItemRequirement::SetUI(const ItemSO* itemSO, int amountNeeded) {
  _item = itemSO;
  if (engine::Image* icon = _icon.get(); icon != nullptr && itemSO != nullptr) icon->SetTexturePath(itemSO->icon());
  return SetUI(amountNeeded);
}

bool ItemRequirement::SetUI(int amountNeeded) {
  const int owned = _item != nullptr ? SaveMaster::inventory().GetItemAmount(*_item) : 0;
  return SetUI(amountNeeded, owned);
}

bool ItemRequirement::SetUI(int amountNeeded, int amountOwned) {
  engine::Text* text = _amountRequiredText.get();
  if (amountNeeded <= 0) {
    if (text != nullptr) text->SetText("");
    return false;
  }
  // Holding exactly the need counts: 500 of 500 is enough, 499 is not.
  const bool enough = amountOwned >= amountNeeded;
  if (text != nullptr) {
    text->SetText(fmt::format("{} / {}", amountOwned, amountNeeded));
    text->SetColor(enough ? ColorPalette::emeraldColor() : ColorPalette::alizarinColor());
  }
  return enough;
}

void ItemRequirement::OnPointerDown(engine::PointerEventData&) {
  ItemDisplay* display = _itemDisplay.get();
  if (display != nullptr && _item != nullptr) display->Show(*_item);
}

}  // namespace vestrel
