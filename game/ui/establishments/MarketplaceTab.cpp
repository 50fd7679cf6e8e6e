/*
 * Draws the offers of the current tab and passes clicks on to MarketplaceStock, then redraws from
 * the marketplace data held by SaveMaster. Setup comes first: it stores the widget references and
 * connects each slot's purchase callback. SetTab records the tab and repaints the whole screen,
 * while SetTimeSensitiveUI redraws the slots only when the day's stock was renewed. Widgets are
 * tested before use, so a missing one is skipped and the others are still drawn.
 */
#include "game/ui/establishments/MarketplaceTab.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/establishments/MarketplaceStock.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

using T = EstablishmentTables;

void MarketplaceTab::Setup(const EstablishmentFrame::Parts& frame, const Parts& parts) {
  SetupFrame(Building::Marketplace, frame);
  for (std::size_t i = 0; i < _tabButtons.size(); ++i) _tabButtons[i] = parts.tabButtons[i];
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const Slot& slot = parts.slots[i];
    _slots[i] = {slot.icon, slot.amount, slot.purchase, slot.discountBadge, slot.discountText,
                 slot.overlay, slot.overlayText, slot.group};
    // Each callback keeps its own copy of the index, so the third slot's button calls Purchase(2).
    // The tab is not captured: Purchase reads the one current at the time of the click.
    const int index = static_cast<int>(i);
    if (slot.purchase != nullptr) slot.purchase->OnPurchaseClicked = [this, index] { Purchase(index); };
  }
  _refreshButton = parts.refreshButton;
  _refreshesText = parts.refreshesText;
}

// Each row pairs a label key with the address of a table in EstablishmentTables, so no table is
// copied. The flag is true for the two discount rows and false for slots and refreshes.
std::vector<EstablishmentFrame::TableLine> MarketplaceTab::UpgradeTables() const {
  return {{"id_slots_unlocked", &T::SLOTS_UNLOCKED, false},
          {"id_discount_chance", &T::DISCOUNT_CHANCE, true},
          {"id_max_discount", &T::MAX_DISCOUNT, true},
          {"id_free_refreshes", &T::FREE_REFRESHES, false}};
}

void MarketplaceTab::SetTab(int tabNr) {
  // A number outside 0 to TAB_COUNT - 1 falls back to the first tab, so -1 selects tab 0 and the
  // lookups below get a valid tab.
  _currentTabNr = tabNr < 0 || tabNr >= MarketplaceStock::TAB_COUNT ? 0 : tabNr;
  for (std::size_t i = 0; i < _tabButtons.size(); ++i) {
    if (engine::Button* button = _tabButtons[i].get()) {
      if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
        image->SetColor(static_cast<int>(i) == _currentTabNr ? ColorPalette::orangeColor()
                                                              : engine::Color{0.2f, 0.29f, 0.37f, 1.0f});
      }
    }
  }
  // This call redraws the slots only on a new day, so the explicit redraw after it is what shows
  // the newly chosen tab on an ordinary day.
  SetTimeSensitiveUI();
  SetItemSlotsUI();
}

void MarketplaceTab::SetTimeSensitiveUI() {
  // The day check runs before the count is read, so the text and the button below show the save as
  // the check left it.
  if (MarketplaceStock::RefreshItemsIfNextDay()) SetItemSlotsUI();
  const int left = SaveMaster::marketplaceData().freeRefreshesLeft();
  if (engine::Text* text = _refreshesText.get()) {
    text->gameObject().SetActive(left > 0);
    text->SetText(BuildingsUi::Tr(LocalisedString("id_remaining", static_cast<float>(left), ColorPalette::turqoise())));
  }
  if (engine::Button* button = _refreshButton.get()) button->SetInteractable(left > 0);
}

void MarketplaceTab::RefreshItems() {
  // When no free refresh could be used, the screen stays as it is. Otherwise selecting the same
  // tab again repaints both its slots and the remaining count.
  if (!MarketplaceStock::UseFreeRefresh(_currentTabNr)) return;
  SetTab(_currentTabNr);
}

void MarketplaceTab::Purchase(int slot) {
  // The purchase button has taken the price already.
  MarketplaceStock::Grant(_currentTabNr, slot);
  // Redraws from the save, so that what Grant changed in the offer shows at once.
  SetItemSlotsUI();
}

void MarketplaceTab::SetItemSlotsUI() {
  const auto* offers = SaveMaster::marketplaceData().GetPurchasableItemData(_currentTabNr);
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    SlotRefs& slot = _slots[i];
    const int index = static_cast<int>(i);
    // The list may be null or shorter than the row of slots. With four offers stored, index 4 has
    // none and works on a default PurchasableItemData, so the code below needs no separate path
    // for it.
    const bool has = offers != nullptr && i < offers->size();
    const PurchasableItemData offer = has ? (*offers)[i] : PurchasableItemData();
    const ItemSO* item = offer.itemSoldData().itemSO();
    if (engine::Image* icon = slot.icon.get()) {
      if (item != nullptr) icon->SetTexturePath(item->icon());
      icon->gameObject().SetActive(item != nullptr);
    }
    if (engine::Text* amount = slot.amount.get()) {
      amount->SetText(item != nullptr ? BuildingsUi::NameOf(item) + "\nx" + std::to_string(offer.itemSoldData().amount()) : "");
    }
    if (PurchaseButton* purchase = slot.purchase.get()) {
      // An empty slot passes -1 as its price amount, and the next line then blocks the button, as
      // it does for a bought or a locked slot.
      purchase->SetUI(offer.costItemData().itemSO(), has ? offer.costItemData().amount() : -1);
      purchase->ForceNotInteractable(!has || offer.purchased() || MarketplaceStock::IsSlotLocked(index));
    }
    // The badge appears only for a discount above zero; a discount of 25 reads "-25%".
    if (engine::GameObject* badge = slot.discountBadge.get()) badge->SetActive(offer.discount() > 0);
    if (engine::Text* text = slot.discountText.get()) text->SetText(fmt::format("-{}%", offer.discount()));
    const bool locked = MarketplaceStock::IsSlotLocked(index);
    const bool soldOut = offer.purchased();
    if (engine::GameObject* overlay = slot.overlay.get()) overlay->SetActive(locked || soldOut);
    if (engine::Text* text = slot.overlayText.get()) {
      // Locked wins over sold out: a slot that is both names the level that opens it.
      text->SetText(locked ? BuildingsUi::Tr(LocalisedString("id_unlocks_at_level",
                                                             static_cast<float>(MarketplaceStock::LevelOpeningSlot(index))))
                           : BuildingsUi::Tr("id_sold_out"));
    }
    if (engine::CanvasGroup* group = slot.group.get()) group->SetAlpha(locked || soldOut ? 0.55f : 1.0f);
  }
}

}  // namespace vestrel
