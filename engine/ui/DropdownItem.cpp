/*
 * Passes a tap or submit to the owning dropdown: index -1 closes the list, other indices pick an
 * option.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownItem::OnPointerClick(PointerEventData&) {
  Dropdown* owner = _owner.get();
  if (owner == nullptr) return;
  if (_index < 0) {
    owner->Hide();
  } else {
    owner->Pick(_index);
  }
}

void DropdownItem::OnSubmit(PointerEventData& eventData) { OnPointerClick(eventData); }

}  // namespace engine
