/*
 * Draws one item stack as a tile and turns taps on it into a callback. SetItem sets the content
 * and the click action, while SetAvailability lays the claim state over it and records it in
 * _displayMode, which ItemBoxClicked reads. Call SetItem first: it may switch the pointer target
 * on, and SetAvailability can just leave that target as it is or switch it off. Setup has to come
 * before both, since they work on the parts it stores.
 */
#include "game/ui/ItemBox.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

// Clone copies the component member by member, so its references still name the source tile's
// parts until they are passed through the map.
void ItemBox::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_glowBackground);
  map.Remap(_background);
  map.Remap(_itemIcon);
  map.Remap(_claimedIcon);
  map.Remap(_amountText);
  map.Remap(_canvasGroup);
}

void ItemBox::Setup(const Parts& parts, bool allowZeroAsNumber, bool autoRaycast) {
  _glowBackground = parts.glowBackground;
  _background = parts.background;
  _itemIcon = parts.itemIcon;
  _claimedIcon = parts.claimedIcon;
  _amountText = parts.amountText;
  _canvasGroup = parts.canvasGroup;
  _allowZeroAsNumber = allowZeroAsNumber;
  _autoRaycast = autoRaycast;
}

void ItemBox::SetItem(const ItemData& itemData, std::function<void(ItemBox*)> onClick) {
  OnItemBoxClicked = std::move(onClick);
  // Relies on the new action being stored already, since hasClickAction() reads it. With
  // _autoRaycast off, the pointer target keeps whatever state it had.
  if (_autoRaycast) {
    if (engine::Image* background = _background.get()) background->SetRaycastTarget(hasClickAction());
  }
  engine::Image* icon = _itemIcon.get();
  // Taken once, before ShowAmount can move the icon to the centre. Read on a later call, the
  // position might be {0, 0, 0}, and the place that leaves room for the number would be lost.
  if (!_baseItemIconPositionSet && icon != nullptr) {
    _baseItemIconPosition = icon->transform().localPosition();
    _baseItemIconPositionSet = true;
  }
  // An invalid stack just hides the box; itemData() goes on returning the last valid one.
  if (itemData.isValid()) {
    _itemData = itemData;
    const ItemSO* definition = itemData.itemSO();
    if (icon != nullptr) icon->SetTexturePath(definition != nullptr ? definition->icon() : std::string());
    ShowAmount(itemData.amount());
    gameObject().SetActive(true);
  } else {
    gameObject().SetActive(false);
  }
  // Raised last, for a hidden box too, so listeners see the finished state.
  ItemDataSet.Invoke();
}

void ItemBox::ShowAmount(int amount) {
  engine::Text* text = _amountText.get();
  engine::Image* icon = _itemIcon.get();
  // Zero normally means "no number": the text is blanked and the icon centred. With
  // _allowZeroAsNumber it is written as "0" and the icon stays at its base position.
  if (amount != 0 || _allowZeroAsNumber) {
    if (text != nullptr) text->SetText(std::to_string(amount));
    if (icon != nullptr) icon->transform().SetLocalPosition(_baseItemIconPosition);
  } else {
    if (text != nullptr) text->SetText("");
    // Without a number the icon takes the whole tile.
    if (icon != nullptr) icon->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
}

void ItemBox::SetAvailability(bool available, bool claimed) {
  // Claimed wins when both flags are set.
  _displayMode = claimed ? DisplayMode::Claimed : available ? DisplayMode::Available : DisplayMode::Basic;
  if (engine::Image* background = _background.get()) {
    // The old value is part of the condition, so a tile whose target is off because it has no
    // action stays untappable even when available.
    background->SetRaycastTarget(background->raycastTarget() && _displayMode == DisplayMode::Available);
  }
  // The group is on in every mode but Available, so a Basic entry gets its look as well as a
  // claimed one.
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetEnabled(!(available && !claimed));
  if (engine::Image* glow = _glowBackground.get()) glow->gameObject().SetActive(_displayMode == DisplayMode::Available);
  if (engine::GameObject* tick = _claimedIcon.get()) tick->SetActive(_displayMode == DisplayMode::Claimed);
}

void ItemBox::SetClaimedUI() {
  SetAvailability(false, true);
  if (engine::GameObject* tick = _claimedIcon.get()) {
    // The tick, just made active by SetAvailability, starts at double size and shrinks to normal
    // in 0.3 seconds.
    tick->transform().SetLocalScale({CLAIMED_ANIMATION_SCALE, CLAIMED_ANIMATION_SCALE, 1.0f});
    engine::Tweens::For(*this).Scale(tick->transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, CLAIMED_ANIMATION_DURATION);
  }
}

void ItemBox::ItemBoxClicked() {
  // The claim is marked before the action runs, so the callback already sees DisplayMode::Claimed.
  // This also switches the pointer target off, and OnPointerClick then drops further taps.
  if (_displayMode == DisplayMode::Available) SetClaimedUI();
  OnItemBoxClicked.Invoke(this);
}

void ItemBox::OnPointerClick(engine::PointerEventData&) {
  // The tile takes hits only while it has an action (or a claimable entry).
  if (engine::Image* background = _background.get(); background != nullptr && !background->raycastTarget()) return;
  ItemBoxClicked();
}

void ItemBox::UpdateToInventoryAmount() {
  const ItemSO* definition = _itemData.itemSO();
  const int held = definition != nullptr ? SaveMaster::inventory().GetItemAmount(*definition) : 0;
  _itemData = ItemData(_itemData.objectName(), held);
  // Written directly instead of through ShowAmount, so a stack that has run out reads "0" and the
  // icon does not jump to the centre.
  if (engine::Text* text = _amountText.get()) text->SetText(std::to_string(held));
}

}  // namespace vestrel
