#include "game/ui/general/SelectableDeckDisplay.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/general/PurchaseButton.h"

namespace vestrel {

void SelectableDeckDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_selectedUI);
  map.Remap(_unlockedUI);
  map.Remap(_lockedUI);
  map.Remap(_deckNameUnlocked);
  map.Remap(_deckNameLocked);
  map.Remap(_powerText);
  map.Remap(_cardAmountText);
  map.Remap(_cardBackside);
  map.Remap(_heroSelectButton);
  map.Remap(_purchaseButton);
}

void SelectableDeckDisplay::Setup(const Parts& parts, int deckNr, const ItemSO* costItem, int price) {
  _selectedUI = parts.selectedUI;
  _unlockedUI = parts.unlockedUI;
  _lockedUI = parts.lockedUI;
  _deckNameUnlocked = parts.deckNameUnlocked;
  _deckNameLocked = parts.deckNameLocked;
  _powerText = parts.powerText;
  _cardAmountText = parts.cardAmountText;
  _cardBackside = parts.cardBackside;
  _heroSelectButton = parts.heroSelectButton;
  _purchaseButton = parts.purchaseButton;
  _costItem = costItem;
  _price = price;
  _deckNr = deckNr;
  if (parts.rowButton != nullptr) {
    parts.rowButton->onClick.Remove(this);
    parts.rowButton->onClick.Add(this, [this] { Select(); });
  }
  if (PurchaseButton* purchase = _purchaseButton.get()) {
    purchase->SetUI(_costItem, _price);
    engine::Ref<SelectableDeckDisplay> self(this);
    purchase->OnPurchaseClicked = [self] {
      if (SelectableDeckDisplay* display = self.get()) display->PurchaseClicked();
    };
  }
}

void SelectableDeckDisplay::UpdatePurchaseButtonUI(int deckSlotsUnlocked) {
  if (_purchaseButton.get() != nullptr) _purchaseButton->gameObject().SetActive(_deckNr == deckSlotsUnlocked + 1);
}

void SelectableDeckDisplay::UpdateSelectedUI(int selectedDeckNr) {
  if (_selectedUI.get() != nullptr) _selectedUI->SetActive(selectedDeckNr == _deckNr);
}

void SelectableDeckDisplay::Select() { DeckSelected.Invoke(_deckNr); }

void SelectableDeckDisplay::PurchaseClicked() {
  if (_lockedUI.get() != nullptr) _lockedUI->SetActive(false);
  if (_unlockedUI.get() != nullptr) _unlockedUI->SetActive(true);
  DeckSlotPurchased.Invoke(_deckNr);
}

}  // namespace vestrel
