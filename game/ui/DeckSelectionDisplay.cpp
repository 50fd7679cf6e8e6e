/*
 * Draws the deck slots, tracks the last deck tapped, and passes choices and slot purchases on.
 * Each enabling forgets the previous tap and redraws the slots from the save, which also points
 * their callbacks at this object. A tap then ends in DeckSelected, which reports the deck to the
 * opener or closes the list. The opener sets the selected number before showing the list, since
 * the redraw reads it.
 */
#include "game/ui/DeckSelectionDisplay.h"

#include "engine/core/GameObject.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/SelectableDeckDisplay.h"

namespace vestrel {

void DeckSelectionDisplay::SetParts(PopupBackground* popupBackground,
                                    std::vector<SelectableDeckDisplay*> selectableDeckDisplays) {
  _popupBackground = popupBackground;
  _selectableDeckDisplays.clear();
  for (SelectableDeckDisplay* display : selectableDeckDisplays) _selectableDeckDisplays.emplace_back(display);
}

bool DeckSelectionDisplay::isOpen() const {
  const engine::GameObject* canvas = _canvas.get();
  return canvas != nullptr && canvas->activeInHierarchy();
}

void DeckSelectionDisplay::OnAfterEnable() {
  // The first enabling may come before Setup gave the backdrop (a component added to an active
  // object is enabled at once); it is wired on the next one.
  if (FadePanel* panel = fadePanel(); panel != nullptr && !_wired) {
    _wired = true;
    panel->_OnClick.Add(this, [this] { Close(); });
  }
  // No deck has number -1, so the first tap after opening always reports a choice: with deck 3
  // marked, tapping 3 reports it and tapping 3 again closes.
  _previousSelectedDeckNr = -1;
  SetUI();
}

void DeckSelectionDisplay::SetUI() {
  PlayerData& player = SaveMaster::playerData();
  for (std::size_t i = 0; i < _selectableDeckDisplays.size(); ++i) {
    SelectableDeckDisplay* display = _selectableDeckDisplays[i].get();
    if (display == nullptr) continue;
    // An empty slot reference is skipped but still uses up its deck number.
    const int deckNr = static_cast<int>(i) + 1;
    display->SetUI(player.GetDeckData(deckNr), deckNr, _selectedDeckNr);
    display->DeckSelected = [this](int n) { DeckSelected(n); };
    display->DeckSlotPurchased = [this](int n) { DeckSlotPurchased(n); };
  }
}

void DeckSelectionDisplay::DeckSelected(int deckNr) {
  _selectedDeckNr = deckNr;
  for (auto& ref : _selectableDeckDisplays) {
    if (SelectableDeckDisplay* display = ref.get()) display->UpdateSelectedUI(deckNr);
  }
  if (deckNr == _previousSelectedDeckNr) {
    Close();
  } else {
    NewDeckSelected.Invoke(deckNr);
  }
  _previousSelectedDeckNr = deckNr;
}

void DeckSelectionDisplay::DeckSlotPurchased(int deckNr) {
  SaveMaster::playerData().SetDeckSlotsUnlocked(deckNr);
  SaveMaster::RequestLocalSave();
  // Buying deck 4 refreshes index 4, the slot of deck 5; after the last deck there is no such
  // slot.
  const std::size_t next = static_cast<std::size_t>(deckNr);  // the widget of deck n + 1
  if (next < _selectableDeckDisplays.size()) {
    if (SelectableDeckDisplay* display = _selectableDeckDisplays[next].get()) display->UpdatePurchaseButtonUI(deckNr);
  }
}

void DeckSelectionDisplay::Close() {
  PopupBackground* popup = _popupBackground.get();
  if (popup == nullptr) {
    Hide();
    return;
  }
  // Hooked up before Close so that it is in place whenever the backdrop reports it has closed.
  popup->IsClosed = [this] { Hide(); };
  popup->Close();
}

}  // namespace vestrel
