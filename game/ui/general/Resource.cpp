/*
 * Shows the inventory count of one item and plays an animation when it grows. Enabling subscribes
 * to the inventory and to the replacement of the save; either event leads to UpdateDisplay, which
 * compares the new count with _previousAmount.
 */
#include "game/ui/general/Resource.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/ResourceGainedAnimation.h"

namespace vestrel {

void Resource::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_amountText);
  map.Remap(_icon);
  map.Remap(_resourceGainedAnimation);
}

void Resource::Setup(engine::Text* amountText, engine::Image* icon, const ItemSO* resourceItem,
                     engine::GameObject* gainedAnimation) {
  _amountText = amountText;
  _icon = icon;
  _resourceItem = resourceItem;
  _resourceGainedAnimation = gainedAnimation;
  // Wired after it was enabled (made on an active object): the first count is shown now, not at
  // the next inventory change.
  if (isActiveAndEnabled()) UpdateDisplay();
}

void Resource::OnEnable() {
  Listen();
  UpdateDisplay();
}

void Resource::OnDisable() {
  SaveMaster::inventory().ItemsUpdated.Remove(this);
  SaveMaster::SaveObjectReplaced.Remove(this);
}

// The inventory's event goes with the inventory object, so after a save is replaced the handler
// has to be attached to the new one.
void Resource::Listen() {
  SaveMaster::inventory().ItemsUpdated.Remove(this);
  SaveMaster::SaveObjectReplaced.Remove(this);
  SaveMaster::inventory().ItemsUpdated.Add(this, [this] { UpdateDisplay(); });
  SaveMaster::SaveObjectReplaced.Add(this, [this] {
    Listen();
    UpdateDisplay();
  });
}

void Resource::ChangeItemSO(const ItemSO* item) {
  _resourceItem = item;
  // Drops the old item's count, so the difference between two items is not played as a gain. A
  // null item shows 0 and leaves the last icon in place.
  _previousAmount = 0;
  UpdateDisplay();
}

void Resource::UpdateDisplay() {
  _amount = _resourceItem != nullptr ? SaveMaster::inventory().GetItemAmount(*_resourceItem) : 0;
  // Zero stands for no baseline yet: the current count is taken over and nothing is animated.
  if (_previousAmount == 0) _previousAmount = _amount;
  if (_icon.get() != nullptr && _resourceItem != nullptr) _icon->SetTexturePath(_resourceItem->icon());
  if (_amountText.get() != nullptr) _amountText->SetText(std::to_string(_amount));
  if (_amount > _previousAmount && _resourceGainedAnimation.get() != nullptr) {
    // The copy goes under the same parent as this object, which is why the local position can be
    // copied over directly.
    engine::GameObject* copy = engine::GameObject::Instantiate(*_resourceGainedAnimation, gameObject().parent());
    if (copy != nullptr) {
      copy->SetActive(true);
      copy->transform().SetLocalPosition(transform().localPosition());
      if (auto* animation = copy->GetComponent<ResourceGainedAnimation>()) {
        animation->Show(_amount - _previousAmount, _resourceItem);
        _lastGain = animation;
      }
    }
  }
  // Updated on losses too: after 120, 150, 100, 110 the gains shown are 30 and 10. The value
  // survives disabling, so what was earned meanwhile is animated on the next enable.
  _previousAmount = _amount;
}

}  // namespace vestrel
