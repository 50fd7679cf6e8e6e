/*
 * Ties a button to one sort order: a tap only reports that order through SortButtonClicked, and
 * the pressed picture waits for a SetUI call with the order now in use.
 */
#include "game/ui/general/SortButton.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace vestrel {

void SortButton::RemapReferences(const engine::CloneMap& map) { map.Remap(_clickedImage); }

void SortButton::Setup(engine::GameObject* clickedImage, SortType sortType, engine::Button* button) {
  _clickedImage = clickedImage;
  _sortType = sortType;
  if (button != nullptr) {
    // Keeps a repeated Setup on the same button from reporting each tap twice.
    button->onClick.Remove(this);
    button->onClick.Add(this, [this] { ButtonClicked(); });
  }
}

void SortButton::ButtonClicked() { SortButtonClicked.Invoke(_sortType); }

void SortButton::SetUI(SortType currentSortType) {
  if (_clickedImage.get() != nullptr) _clickedImage->SetActive(currentSortType == _sortType);
}

}  // namespace vestrel
