/*
 * Lets the player pick a card back for one deck and writes the choice to the saved deck. SetParts
 * supplies the widgets and must come first; SetDeckDataAndUI then binds a deck, sets the scroll
 * range and draws the backs. Each drawn widget reports its taps to BacksideClicked, which stores
 * the new index, redraws and raises DeckBacksideUpdated, or closes the popup when the same back is
 * tapped twice running.
 */
#include "game/ui/decks/CardBacksideSelectionDisplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/decks/SelectableCardBacksideDisplay.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HorizontalDragController.h"

namespace vestrel {

void CardBacksideSelectionDisplay::SetParts(HorizontalDragController* dragController,
                                            std::vector<SelectableCardBacksideDisplay*> displays) {
  _horizontalDragController = dragController;
  _selectableCardBacksideDisplays.clear();
  for (SelectableCardBacksideDisplay* display : displays) _selectableCardBacksideDisplays.emplace_back(display);
}

void CardBacksideSelectionDisplay::SetDeckDataAndUI(int deckNr) {
  _deckNr = deckNr;
  // No back has index -1, so the first tap after opening goes on to the assignment, even on the
  // back already in use, rather than closing the popup.
  _lastSelectedBacksideIndex = -1;
  SetDragcontrollerMaxXPos();
  SetUI(SaveMaster::playerData().GetDeckData(deckNr).cardBacksideIndex());
}

void CardBacksideSelectionDisplay::SetDragcontrollerMaxXPos() {
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  const int backs = settings != nullptr ? settings->specialBacksidesCount() + 1 : 1;
  const int widgets = static_cast<int>(_selectableCardBacksideDisplays.size());
  const int last = std::min(backs, widgets) - 1;
  _minLocXposOffset = 0.0f;
  // The list scrolls only when a seventh back has a widget. With 9 backs and 8 widgets, last is 7;
  // if the sixth stands at x 500 and the eighth at x 700, the offset is -200, which brings the
  // last widget to the sixth's place.
  if (backs > BASE_CARD_AMOUNT && last >= BASE_CARD_AMOUNT) {
    const SelectableCardBacksideDisplay* sixth = _selectableCardBacksideDisplays[BASE_CARD_AMOUNT - 1].get();
    const SelectableCardBacksideDisplay* final = _selectableCardBacksideDisplays[static_cast<std::size_t>(last)].get();
    if (sixth != nullptr && final != nullptr) {
      _minLocXposOffset = sixth->transform().localPosition().x - final->transform().localPosition().x;
    }
  }
  if (HorizontalDragController* drag = _horizontalDragController.get()) drag->SetMinLocXPosOffset(_minLocXposOffset);
}

void CardBacksideSelectionDisplay::SetUI(int selectedBacksideIndex) {
  for (std::size_t i = 0; i < _selectableCardBacksideDisplays.size(); ++i) {
    SelectableCardBacksideDisplay* display = _selectableCardBacksideDisplays[i].get();
    if (display == nullptr) continue;
    display->SetUI(selectedBacksideIndex, static_cast<int>(i));
    display->BacksideClicked = [this](int index) { BacksideClicked(index); };
  }
}

void CardBacksideSelectionDisplay::BacksideClicked(int index) {
  if (index == _lastSelectedBacksideIndex) {
    Close();
    return;
  }
  // A back the player does not own never reaches the deck, whatever called this.
  if (!SaveMaster::playerData().IsBacksidePurchased(index)) return;
  DeckData* deck = SaveMaster::playerData().GetDeckDataForChange(_deckNr);
  // A refused index leaves the last tap unchanged, so tapping that back again tries again instead
  // of closing.
  if (deck == nullptr || !deck->SetCardBacksideIndex(index)) return;
  _lastSelectedBacksideIndex = index;
  SetUI(index);
  DeckBacksideUpdated.Invoke();
}

void CardBacksideSelectionDisplay::Close() {
  if (FadePanel* panel = fadePanel()) {
    panel->OnPointerDown();
  } else {
    Hide();
  }
}

}  // namespace vestrel
