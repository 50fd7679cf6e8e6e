/*
 * Runs the item popup, from showing a stack to using it up and closing. The item box holds the
 * current stack, and itemData(), TimesUsed and both use methods read it from there, so Show fills
 * the box before anything else. Using an item takes it out of the inventory first and then applies
 * its effect. Closing has two stages: HideUI removes the content at once, and the canvas goes when
 * the fade panel reports that it is deactivated.
 */
#include "game/ui/ItemDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemUseContext.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/ItemBox.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {
// itemData() returns a reference, so its fallback for a lost box has to outlive the call.
const ItemData EMPTY;
}

void ItemDisplay::SetParts(const Parts& parts) {
  _UI = parts.ui;
  _itemBox = parts.itemBox;
  _itemName = parts.itemName;
  _itemDescription = parts.itemDescription;
  _useButton = parts.useButton;
  _useAllButton = parts.useAllButton;
}

// Either function may be empty: TimesUsed then passes no hero state, and SetTorchUsable leaves the
// button alone.
void ItemDisplay::SetMazeParts(std::function<std::optional<ItemSO::HeroState>()> heroState,
                               std::function<bool()> torchActive) {
  _heroState = std::move(heroState);
  _torchActive = std::move(torchActive);
}

void ItemDisplay::OnAfterEnable() {
  // Enabling can happen many times, but the panel's listeners are added once.
  if (_wired) return;
  _wired = true;
  if (FadePanel* panel = fadePanel()) {
    panel->_OnClick.Add(this, [this] { HideUI(); });
    panel->_OnDeactivate.Add(this, [this] { Hide(); });
  }
}

const ItemData& ItemDisplay::itemData() const {
  const ItemBox* box = _itemBox.get();
  return box != nullptr ? box->itemData() : EMPTY;
}

bool ItemDisplay::isOpen() const {
  const engine::GameObject* canvas = _canvas.get();
  const engine::GameObject* ui = _UI.get();
  // While the panel fades out, the canvas is still active but the content is off, and that counts
  // as closed.
  return canvas != nullptr && canvas->activeInHierarchy() && ui != nullptr && ui->activeSelf();
}

void ItemDisplay::Show(const ItemData& itemData, bool allowSingleUsage, bool allowMultiUsage) {
  // Read before the content is switched on below; afterwards it would be true even for a fresh
  // popup, and the appear sound would not play.
  const bool wasOpen = isOpen();
  if (ItemBox* box = _itemBox.get()) box->SetItem(itemData);
  // Captured before SetUseButtonsUI can centre the button; later its x might already be 0.
  if (TextButton* use = _useButton.get(); use != nullptr && !_startPosCaptured) {
    _useButtonStartPos = use->transform().localPosition();
    _startPosCaptured = true;
  }
  _allowSingleUsage = allowSingleUsage;
  _allowMultiUsage = allowMultiUsage;
  const ItemSO* definition = itemData.itemSO();
  if (engine::Text* name = _itemName.get()) {
    name->SetText(definition != nullptr ? definition->itemName().value().value_or(itemData.objectName()) : itemData.objectName());
  }
  if (engine::Text* description = _itemDescription.get()) {
    description->SetText(definition != nullptr ? definition->GetDescription().value().value_or("") : "");
  }
  if (engine::GameObject* ui = _UI.get()) ui->SetActive(true);
  // Needs the box and both permission flags to be set already, as it works from them.
  SetUseButtonsUI();
  if (!wasOpen) {
    if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PopupAppear);
  }
  CanvasDisplay::Show();
  if (FadePanel* panel = fadePanel()) panel->Darken();
}

int ItemDisplay::TimesUsed() const {
  std::optional<ItemSO::HeroState> hero;
  if (_heroState) hero = _heroState();
  // The pointer leads to a local copy, so it is valid just for the duration of this call.
  return itemData().GetTimesUsed(hero ? &*hero : nullptr);
}

void ItemDisplay::SetUseButtonsUI() {
  const int uses = TimesUsed();
  TextButton* use = _useButton.get();
  TextButton* useAll = _useAllButton.get();
  if (use != nullptr) use->SetInteractable(uses > 0);
  if (useAll != nullptr) useAll->SetLocalisedStringAmount(uses);
  // With three uses allowed, both buttons show and the use button stands at its captured place.
  // With one use, use-all is hidden and the use button moves to x = 0.
  const bool showUseAll = _allowMultiUsage && uses > 1;
  if (use != nullptr) use->gameObject().SetActive(_allowSingleUsage);
  if (useAll != nullptr) useAll->gameObject().SetActive(showUseAll);
  // Has to follow the count-based SetInteractable above, because for the torch it replaces that
  // result.
  SetTorchUsable(itemData().itemSO());
  if (use != nullptr) {
    engine::Vector3 position = _useButtonStartPos;
    if (!showUseAll) position.x = 0.0f;  // alone, it stands in the middle
    use->transform().SetLocalPosition(position);
  }
}

void ItemDisplay::SetTorchUsable(const ItemSO* item) {
  if (!_torchActive || item == nullptr || item != SOLibrary::torch()) return;
  if (TextButton* use = _useButton.get()) use->SetInteractable(!_torchActive());
}

void ItemDisplay::UseOne() {
  const ItemSO* definition = itemData().itemSO();
  if (definition == nullptr || TimesUsed() <= 0) return;
  Inventory& inventory = SaveMaster::inventory();
  // If the inventory cannot give up the amount, nothing is used and the popup stays as it was.
  if (!inventory.RemoveItem(ItemData(*definition, definition->amountRemovedOnUsage()))) return;
  bool close = false;
  if (_context != nullptr) {
    close = definition->Use(1, *_context);
  } else {
    spdlog::error("ItemDisplay: no use context; '{}' was not used", definition->objectName());
  }
  // The box must be refreshed before SetUseButtonsUI, which counts the remaining uses from the
  // box's amount.
  if (ItemBox* box = _itemBox.get()) box->UpdateToInventoryAmount();
  // The popup closes when the stack has run out or when Use returned true.
  if (inventory.GetItemAmount(*definition) <= 0 || close) {
    Close();
  } else {
    SetUseButtonsUI();
  }
  if (TextButton* use = _useButton.get()) use->SetInteractable(TimesUsed() > 0);
}

void ItemDisplay::UseAll() {
  const ItemSO* definition = itemData().itemSO();
  const int uses = TimesUsed();
  if (definition == nullptr || uses <= 0) return;
  // The whole cost goes in one removal: 3 uses at 5 per use take 15, and Use is then called once
  // with 3.
  if (!SaveMaster::inventory().RemoveItem(ItemData(*definition, uses * definition->amountRemovedOnUsage()))) return;
  if (_context != nullptr) {
    definition->Use(uses, *_context);
  } else {
    spdlog::error("ItemDisplay: no use context; '{}' was not used", definition->objectName());
  }
  Close();
}

void ItemDisplay::Close() {
  HideUI();
  if (FadePanel* panel = fadePanel()) {
    // The canvas is hidden later, by the _OnDeactivate listener from OnAfterEnable. Without a
    // panel that signal cannot come, so the other branch hides it directly.
    panel->Brighten();
  } else {
    Hide();
  }
}

void ItemDisplay::HideUI() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::PopupDisappear);
  // Switches off the content but not the canvas, so the fade can still be seen; Show switches it
  // on again.
  if (engine::GameObject* ui = _UI.get()) ui->SetActive(false);
}

}  // namespace vestrel
