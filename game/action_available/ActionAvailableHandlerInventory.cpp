/*
 * Follows ItemsUpdated of the saved inventory and asks that inventory whether a held item is
 * usable now.
 */
#include "game/action_available/ActionAvailableHandlerInventory.h"

#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

ActionAvailableHandlerInventory::~ActionAvailableHandlerInventory() { ActionAvailableHandlerInventory::RemoveListeners(); }

void ActionAvailableHandlerInventory::SetListeners() {
  RemoveListeners();
  _inventory = &SaveMaster::inventory();
  _inventory->ItemsUpdated.Add(this, [this] { UpdateMark(); });
}

void ActionAvailableHandlerInventory::RemoveListeners() {
  // The remembered pointer is compared before it is followed: if the save now holds another
  // inventory object, the pointer is just dropped.
  if (_inventory != nullptr && _inventory == &SaveMaster::inventory()) {
    _inventory->ItemsUpdated.Remove(this);
  }
  _inventory = nullptr;
}

void ActionAvailableHandlerInventory::UpdateMark() { UpdateUI(SaveMaster::inventory().HasItemNowUsableFromInventory()); }

}  // namespace vestrel
