/*
 * Draws one numbered deck slot and reports what the player does with it. Setup stores the parts
 * and connects the two buttons, then SetUI fills the row from a deck and the saved number of
 * unlocked slots. Taps travel outwards through DeckSelected and DeckSlotPurchased, both carrying
 * the slot number; the selected mark changes only when UpdateSelectedUI is called. Parts may be
 * null, and what belongs to a missing part is skipped.
 */
#include "game/ui/general/SelectableDeckDisplay.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/general/PurchaseButton.h"

#include <fmt/format.h>

#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/GameLimits.h"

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
    // Removing the old listener first keeps a second Setup on the same button from reporting each
    // tap twice.
    parts.rowButton->onClick.Remove(this);
    parts.rowButton->onClick.Add(this, [this] { Select(); });
  }
  if (PurchaseButton* purchase = _purchaseButton.get()) {
    purchase->SetUI(_costItem, _price);
    // The callback holds a Ref instead of a bare this, so a click arriving after the display is
    // gone does nothing.
    engine::Ref<SelectableDeckDisplay> self(this);
    purchase->OnPurchaseClicked = [self] {
      if (SelectableDeckDisplay* display = self.get()) display->PurchaseClicked();
    };
  }
}

void SelectableDeckDisplay::SetUI(const DeckData& deckData, int deckNr, int selectedDeckNr) {
  // Stored before the two update calls at the end, which compare against _deckNr rather than the
  // parameter.
  _deckNr = deckNr;
  if (engine::Text* name = _deckNameUnlocked.get()) name->SetText(deckData.deckName());
  // Both names are written whatever the lock state, because PurchaseClicked swaps the two parts
  // without writing any text.
  if (engine::Text* name = _deckNameLocked.get()) name->SetText(deckData.deckName());
  if (HeroSelectButton* hero = _heroSelectButton.get()) {
    hero->SetHero(deckData.GetActiveHero());
    hero->SetDynamicOrClickedColor(deckData.hasFixedHero());
    hero->SetUI(true);
  }
  if (engine::Image* back = _cardBackside.get()) {
    const VestrelCardSettingsSO* cardSettings = SOLibrary::vestrelCardSettings();
    const CardBacksideSO* backside = cardSettings != nullptr ? cardSettings->GetCardBackside(deckData.cardBacksideIndex()) : nullptr;
    // Without card settings or a matching backside, the picture shown before stays.
    if (backside != nullptr) back->SetTexturePath(backside->sprite());
  }
  const int slots = SaveMaster::playerData().deckSlotsUnlocked();
  // Slot numbers count from 1: with 2 slots unlocked, decks 1 and 2 show as unlocked and deck 3 as
  // locked.
  if (_lockedUI.get() != nullptr) _lockedUI->SetActive(slots < deckNr);
  if (_unlockedUI.get() != nullptr) _unlockedUI->SetActive(slots >= deckNr);
  if (PurchaseButton* purchase = _purchaseButton.get()) purchase->SetUI(_costItem, _price);
  const std::vector<CardData> cards = deckData.GetCards();
  if (engine::Text* power = _powerText.get()) power->SetText(std::to_string(Utilities::GetPower(cards)));
  if (engine::Text* amount = _cardAmountText.get()) {
    amount->SetText(fmt::format("{}/{}", cards.size(), GameLimits::STANDARD_DECK_SIZE));
    if (const GlobalSettingsSO* settings = SOLibrary::globalSettings()) {
      amount->SetColor(deckData.isValid() ? settings->validDeckColor() : settings->invalidDeckColor());
    }
  }
  UpdatePurchaseButtonUI(slots);
  UpdateSelectedUI(selectedDeckNr);
}

// Only the slot right after the unlocked ones offers the purchase: with 2 unlocked, slot 3 has the
// button while slot 4 is locked without one.
void SelectableDeckDisplay::UpdatePurchaseButtonUI(int deckSlotsUnlocked) {
  if (_purchaseButton.get() != nullptr) _purchaseButton->gameObject().SetActive(_deckNr == deckSlotsUnlocked + 1);
}

void SelectableDeckDisplay::UpdateSelectedUI(int selectedDeckNr) {
  if (_selectedUI.get() != nullptr) _selectedUI->SetActive(selectedDeckNr == _deckNr);
}

void SelectableDeckDisplay::Select() { DeckSelected.Invoke(_deckNr); }

void SelectableDeckDisplay::PurchaseClicked() {
  // The row switches to unlocked before the listeners run and without rereading the save. The
  // purchase button is not touched here; it changes through UpdatePurchaseButtonUI or a full
  // SetUI.
  if (_lockedUI.get() != nullptr) _lockedUI->SetActive(false);
  if (_unlockedUI.get() != nullptr) _unlockedUI->SetActive(true);
  DeckSlotPurchased.Invoke(_deckNr);
}

}  // namespace vestrel
