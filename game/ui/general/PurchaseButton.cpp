/*
 * Shows a price in an inventory item and takes the payment when clicked. SetUI stores item and
 * price, and CanPurchase is the one test behind both the look of the button and the click. While
 * enabled, the button listens to the inventory and to the replacement of the save, and redraws its
 * usable state on either. A successful click removes the price first and then raises
 * OnPurchaseClicked, whose listeners hand over the goods.
 */
#include "game/ui/general/PurchaseButton.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

void PurchaseButton::RemapReferences(const engine::CloneMap& map) {
  TextButton::RemapReferences(map);
  map.Remap(_itemIcon);
  map.Remap(_priceText);
  // A clone copies the flag along with the other members; left true, Start would never attach the
  // clone's own click handler.
  _bound = false;
}

// Call before SetUI: the free-purchase flag decides the label and its width, and neither is
// redrawn here.
void PurchaseButton::SetupPrice(engine::Image* itemIcon, engine::Text* priceText, bool allowFreePurchase) {
  _itemIcon = itemIcon;
  _priceText = priceText;
  _allowFreePurchase = allowFreePurchase;
}

void PurchaseButton::Start() {
  TextButton::Start();
  if (engine::Button* b = button(); b != nullptr && !_bound) {
    b->onClick.Add(&_bound, [this] { PurchaseClicked(); });
    _bound = true;
  }
}

void PurchaseButton::OnEnable() {
  Listen();
  if (_costItem != nullptr) UpdateInteractable();
}

void PurchaseButton::OnDisable() { StopListening(); }

// ItemsUpdated belongs to one inventory object, so a replaced save needs a new subscription.
// Removing first keeps it to one handler per event, however often this runs.
void PurchaseButton::Listen() {
  StopListening();
  SaveMaster::inventory().ItemsUpdated.Add(this, [this] { UpdateInteractable(); });
  // A loaded or cloud save brings a new inventory.
  SaveMaster::SaveObjectReplaced.Add(this, [this] {
    Listen();
    UpdateInteractable();
  });
}

void PurchaseButton::StopListening() {
  SaveMaster::inventory().ItemsUpdated.Remove(this);
  SaveMaster::SaveObjectReplaced.Remove(this);
}

// The forced block outranks the price. A negative price is never payable, and a price of zero
// depends only on _allowFreePurchase, with no item needed.
bool PurchaseButton::CanPurchase() const {
  if (_forceNotInteractable) return false;
  if (_price > 0) return _costItem != nullptr && SaveMaster::inventory().GetItemAmount(*_costItem) >= _price;
  if (_price < 0) return false;
  return _allowFreePurchase;
}

void PurchaseButton::UpdateInteractable() {
  const bool usable = CanPurchase();
  SetInteractable(usable);
  if (_itemIcon.get() != nullptr) {
    _itemIcon->SetColor(usable ? engine::Color::White() : ColorPalette::buttonDisabledColor());
  }
}

std::string PurchaseButton::PriceLabel(int price, bool allowFreePurchase) {
  // Thousands are cut, not rounded: 9999 stays "9999", 10000 becomes "10k" and 12999 becomes
  // "12k".
  if (price > 9999) return std::to_string(price / 1000) + "k";
  if (price > 0) return std::to_string(price);
  if (price == 0 && allowFreePurchase) return "0";
  return "-";
}

float PurchaseButton::PriceLabelWidth(int price, bool allowFreePurchase) {
  if (price > 9999) return std::floor(std::log10(static_cast<double>(price))) * WIDTH_PER_DIGIT + BASE_WIDTH;
  // A price of 250 has three digits: 3 * 32.5 + 35 = 132.5.
  if (price > 0) return static_cast<float>(std::to_string(price).size()) * WIDTH_PER_DIGIT + BASE_WIDTH;
  if (price == 0 && allowFreePurchase) return FREE_LABEL_WIDTH;
  return NO_PRICE_LABEL_WIDTH;
}

void PurchaseButton::SetUI(const ItemSO* costItem, int price) {
  _costItem = costItem;
  _price = price;
  UpdateInteractable();
  if (_itemIcon.get() != nullptr && costItem != nullptr) _itemIcon->SetTexturePath(costItem->icon());
  if (engine::Text* label = _priceText.get()) {
    label->SetText(PriceLabel(price, _allowFreePurchase));
    if (engine::RectTransform* rect = label->gameObject().rectTransform()) {
      rect->SetSizeDelta({PriceLabelWidth(price, _allowFreePurchase), rect->sizeDelta().y});
    }
  }
}

void PurchaseButton::ForceNotInteractable(bool value) {
  _forceNotInteractable = value;
  UpdateInteractable();
}

PurchaseButton::PurchaseResult PurchaseButton::PurchaseClicked() {
  // The balance may have changed since the button was drawn usable (another screen spent it).
  if (!CanPurchase()) {
    spdlog::warn("Purchase refused: the price of {} {} can no longer be paid", _price,
                 _costItem != nullptr ? _costItem->objectName() : std::string("(no item)"));
    UpdateInteractable();
    return _price > 0 ? PurchaseResult::NotAffordable : PurchaseResult::NotAvailable;
  }
  // The price and the goods reach the save together: no save in between shows one without the other.
  SaveMaster::AtomicChange purchase;
  // The item can be dereferenced because CanPurchase has already refused a positive price without
  // one.
  if (_price > 0 && !SaveMaster::inventory().RemoveItem(ItemData(*_costItem, _price))) {
    UpdateInteractable();
    return PurchaseResult::NotAffordable;
  }
  OnPurchaseClicked.Invoke();
  return PurchaseResult::Purchased;
}

}  // namespace vestrel
