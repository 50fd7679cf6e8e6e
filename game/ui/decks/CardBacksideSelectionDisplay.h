#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/CanvasDisplay.h"

namespace vestrel {

class HorizontalDragController;
class SelectableCardBacksideDisplay;

// The card back popup of the deck editor: every card back in a sideways list, the owned ones
// usable. The first tap on an owned back gives it to the deck (also the current one); a second tap
// on the same back closes the popup.
class CardBacksideSelectionDisplay : public CanvasDisplay {
public:
  static constexpr int BASE_CARD_AMOUNT = 6;

  void SetParts(HorizontalDragController* dragController, std::vector<SelectableCardBacksideDisplay*> displays);

  void SetDeckDataAndUI(int deckNr);
  void SetDragcontrollerMaxXPos();
  void SetUI(int selectedBacksideIndex);
  void BacksideClicked(int index);
  // Closes as a tap on the backdrop does.
  void Close();

  int deckNr() const { return _deckNr; }
  float minLocXposOffset() const { return _minLocXposOffset; }

  // One listener: the deck editor redraws its card back button.
  engine::Callback<> DeckBacksideUpdated;

private:
  engine::Ref<HorizontalDragController> _horizontalDragController;
  std::vector<engine::Ref<SelectableCardBacksideDisplay>> _selectableCardBacksideDisplays;
  int _lastSelectedBacksideIndex = -1;
  int _deckNr = 1;
  float _minLocXposOffset = 0.0f;
};

}  // namespace vestrel
