/*
 * Shows one selectable option and decides whether it is locked, from a table of open options per
 * level or from the highest floor reached. Both SetLocked overloads store the result in _locked
 * and end in ShowLock. A click reports _index, which comes from SetIndex and not from the index
 * given to SetLocked.
 */
#include "game/ui/general/TimeFrame.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

void TimeFrame::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_selectedImage);
  map.Remap(_canvasGroup);
  map.Remap(_lock);
  map.Remap(_levelText);
}

void TimeFrame::Setup(engine::GameObject* selectedImage, engine::CanvasGroup* canvasGroup, engine::GameObject* lock,
                      TextLocalizerUI* levelText, engine::Button* button) {
  _selectedImage = selectedImage;
  _canvasGroup = canvasGroup;
  _lock = lock;
  _levelText = levelText;
  if (button != nullptr) {
    // Keeps a single handler when Setup runs again with the same button.
    button->onClick.Remove(this);
    button->onClick.Add(this, [this] { ButtonClicked(); });
  }
}

void TimeFrame::SetUI(bool selected) {
  if (_selectedImage.get() != nullptr) _selectedImage->SetActive(selected);
}

void TimeFrame::ButtonClicked() {
  // Sent for a locked option too; a listener can check locked().
  OnClick.Invoke(_index);
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
}

int TimeFrame::OpenAtLevel(std::span<const int> timeframesUnlocked, int level) {
  if (timeframesUnlocked.empty() || level < 1) return 0;
  // Entry 0 is level 1. With {1, 2, 4}, level 2 opens 2 options and level 7 stays at 4.
  const std::size_t entry = std::min(static_cast<std::size_t>(level), timeframesUnlocked.size()) - 1;
  return timeframesUnlocked[entry];
}

int TimeFrame::UnlockLevel(std::span<const int> timeframesUnlocked, int index) {
  // The table only grows; a level that skips a count still opens the options below it.
  for (std::size_t i = 0; i < timeframesUnlocked.size(); ++i) {
    // An option is open once index + 1 options are. With {1, 1, 3}, option 1 needs a count of 2
    // and first gets it at level 3.
    if (timeframesUnlocked[i] >= index + 1) return static_cast<int>(i) + 1;
  }
  return 0;
}

void TimeFrame::SetLocked(int index, std::span<const int> timeframesUnlocked, int level) {
  if (timeframesUnlocked.empty() || level < 1 || level > static_cast<int>(timeframesUnlocked.size())) {
    spdlog::warn("Duration option {}: level {} is outside the unlock table of {} levels", index, level,
                 timeframesUnlocked.size());
  }
  _locked = OpenAtLevel(timeframesUnlocked, level) < index + 1;
  if (_locked && _levelText.get() != nullptr) {
    const int unlockLevel = UnlockLevel(timeframesUnlocked, index);
    if (unlockLevel > 0) {
      _levelText->SetAmount(unlockLevel);
    } else {
      spdlog::warn("Duration option {}: no level of the unlock table opens it", index);
    }
  }
  ShowLock();
}

void TimeFrame::SetLocked(int highestFloor, int startingFloor) {
  _locked = highestFloor < startingFloor;
  ShowLock();
}

void TimeFrame::ShowLock() {
  if (_lock.get() != nullptr) _lock->SetActive(_locked);
  // The canvas group is enabled while the option is locked and disabled while it is open, not the
  // other way round.
  if (_canvasGroup.get() != nullptr) _canvasGroup->SetEnabled(_locked);
}

}  // namespace vestrel
