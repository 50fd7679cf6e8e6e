/*
 * Shows one sale slot and carries out its purchase. CardSaleDisplayer sets the index and passes in
 * a slot; SetUI spreads it over the card, the badges and the button. A click on the purchase
 * button comes back through the callback set in Setup, Purchase grants the slot, and
 * SetInteractableUI blocks the box and starts the sold-out animation that Update plays. The parts
 * are optional: the methods check each ref before using it.
 */
#include "game/card_sale/PurchaseableCardBox.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/SimpleVestrelCard.h"

namespace vestrel {

void PurchaseableCardBox::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_vestrelCard);
  map.Remap(_purchaseButton);
  map.Remap(_discountText);
  map.Remap(_freeText);
  map.Remap(_soldOutText);
  map.Remap(_maxLevelText);
  map.Remap(_cardHider);
}

void PurchaseableCardBox::Setup(const Parts& parts) {
  _vestrelCard = parts.card;
  _purchaseButton = parts.purchaseButton;
  _discountText = parts.discountText;
  _freeText = parts.freeText;
  _soldOutText = parts.soldOutText;
  _maxLevelText = parts.maxLevelText;
  _cardHider = parts.cardHider;
  // The callback captures this box and reads _index at the time of the click, so SetIndex may be
  // called after Setup.
  if (PurchaseButton* button = _purchaseButton.get()) {
    button->OnPurchaseClicked = [this] { Purchase(); };
  }
}

void PurchaseableCardBox::SetUI(const CardSale::Slot& slot) {
  if (SimpleVestrelCard* card = _vestrelCard.get()) {
    if (slot.card != nullptr) {
      card->SetUI(slot.card, 0, ItemData());
    } else {
      card->Hide();
    }
  }
  // A slot without a card is shown as sold out. The animation stays off because this only redraws
  // a known state; it belongs to the moment of purchase.
  SetInteractableUI(slot.purchased || slot.card == nullptr, false, slot.atMaxCopies);
  if (PurchaseButton* button = _purchaseButton.get()) {
    button->SetUI(SOLibrary::GetItemSO(slot.cost.objectName()), slot.price);
  }
  if (engine::Text* discount = _discountText.get()) {
    // free() means a discount of exactly 100, so either this badge or the free one is visible,
    // never both.
    discount->gameObject().SetActive(!slot.free());
    discount->SetText(fmt::format("-{}%", slot.discount));
  }
  if (_freeText.get() != nullptr) _freeText->SetActive(slot.free());
}

// Either reason blocks the button and darkens the card, but sold out wins for the label: with both
// flags set, only the sold-out text shows.
void PurchaseableCardBox::SetInteractableUI(bool soldOut, bool showAnimation, bool isAtMaxCopies) {
  const bool blocked = soldOut || isAtMaxCopies;
  if (PurchaseButton* button = _purchaseButton.get()) button->ForceNotInteractable(blocked);
  if (_cardHider.get() != nullptr) _cardHider->SetActive(blocked);
  if (_soldOutText.get() != nullptr) {
    _soldOutText->SetActive(soldOut);
    if (soldOut && showAnimation) {
      _soldOutText->transform().SetLocalScale({SOLD_OUT_ANIMATION_SCALE, SOLD_OUT_ANIMATION_SCALE, 1.0f});
      // Zero starts the timer that Update advances; a negative value means that no animation is
      // running.
      _soldOutAnimation = 0.0;
    }
  }
  if (_maxLevelText.get() != nullptr) _maxLevelText->SetActive(isAtMaxCopies && !soldOut);
}

// Calls Grant and not Buy, since Buy would charge the jade again. If the grant is refused, the box
// stays as it was.
void PurchaseableCardBox::Purchase() {
  if (!CardSale::Grant(_index)) {
    return;
  }
  SetInteractableUI(true, true, false);
}

// Shrinks the sold-out label from double to normal size in a straight line over 0.2 seconds. After
// 0.05 seconds t is 0.25 and the scale is 2 - 0.25 = 1.75. The clamp makes a long frame end at
// exactly 1, and the timer then goes back to -1.
void PurchaseableCardBox::Update() {
  if (_soldOutAnimation < 0.0 || _soldOutText.get() == nullptr) return;
  _soldOutAnimation += time().deltaTime();
  const double t = std::clamp(_soldOutAnimation / SOLD_OUT_ANIMATION_DURATION, 0.0, 1.0);
  const float scale = static_cast<float>(SOLD_OUT_ANIMATION_SCALE + (1.0 - SOLD_OUT_ANIMATION_SCALE) * t);
  _soldOutText->transform().SetLocalScale({scale, scale, 1.0f});
  if (t >= 1.0) _soldOutAnimation = -1.0;
}

bool PurchaseableCardBox::soldOutShown() const { return _soldOutText.get() != nullptr && _soldOutText->activeSelf(); }
bool PurchaseableCardBox::maxLevelShown() const {
  return _maxLevelText.get() != nullptr && _maxLevelText->activeSelf();
}

}  // namespace vestrel
