#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/CanvasDisplay.h"

namespace vestrel {

class PopupBackground;
class SelectableDeckDisplay;

// The deck list: one slot per deck (nine) with name, hero, card back, power and card count, where
// the player picks a deck or buys the next locked slot. The first tap on a deck chooses it (also
// the one already chosen); a second tap on the same deck closes the list.
class DeckSelectionDisplay : public CanvasDisplay {
public:
  void SetParts(PopupBackground* popupBackground, std::vector<SelectableDeckDisplay*> selectableDeckDisplays);

  void SetSelectedDeckNr(int deckNr) { _selectedDeckNr = deckNr; }
  void SetUI();
  void DeckSelected(int deckNr);
  void DeckSlotPurchased(int deckNr);
  void Close();

  PopupBackground* popupBackground() const { return _popupBackground.get(); }
  int selectedDeckNr() const { return _selectedDeckNr; }
  bool isOpen() const;

  // One listener, assigned by whoever opens the list.
  engine::Callback<int> NewDeckSelected;

protected:
  void OnAfterEnable() override;

private:
  engine::Ref<PopupBackground> _popupBackground;
  std::vector<engine::Ref<SelectableDeckDisplay>> _selectableDeckDisplays;
  int _selectedDeckNr = 1;
  int _previousSelectedDeckNr = -1;
  bool _wired = false;
};

}  // namespace vestrel
