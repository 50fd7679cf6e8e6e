/*
 * Shows one card back by its index and reports that index when clicked. SetUI looks the back up in
 * the card settings, sets picture, button and mark, and remembers the index for OnClick.
 */
#include "game/ui/decks/SelectableCardBacksideDisplay.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void SelectableCardBacksideDisplay::RemapReferences(const engine::CloneMap& map) {
  // Clone copies the references as they are, so they have to be redirected to the new widget's own
  // parts; otherwise the copy would draw on its source.
  map.Remap(_backsideButton);
  map.Remap(_backsideImage);
  map.Remap(_selectedBackground);
}

void SelectableCardBacksideDisplay::Setup(engine::Button* backsideButton, engine::Image* backsideImage,
                                          engine::GameObject* selectedBackground) {
  _backsideButton = backsideButton;
  _backsideImage = backsideImage;
  _selectedBackground = selectedBackground;
}

void SelectableCardBacksideDisplay::SetUI(int selectedBacksideIndex, int backsideIndex) {
  _backsideIndex = backsideIndex;
  const VestrelCardSettingsSO* settings = SOLibrary::vestrelCardSettings();
  // Missing settings are treated like an index without a back: the widget hides.
  const CardBacksideSO* back = settings != nullptr ? settings->GetCardBackside(backsideIndex) : nullptr;
  if (back != nullptr) {
    if (engine::Image* image = _backsideImage.get()) image->SetTexturePath(back->sprite());
    if (engine::Button* button = _backsideButton.get()) {
      // A back that is not owned stays visible, but its button cannot be used.
      button->SetInteractable(SaveMaster::playerData().IsBacksidePurchased(backsideIndex));
    }
  }
  gameObject().SetActive(back != nullptr);
  if (engine::GameObject* selected = _selectedBackground.get()) selected->SetActive(selectedBacksideIndex == backsideIndex);
}

void SelectableCardBacksideDisplay::OnClick() { BacksideClicked.Invoke(_backsideIndex); }

}  // namespace vestrel
