/*
 * Holds a ticked state and mirrors it onto an optional check mark object. SetState changes it
 * silently, while ToggleState also plays a sound and raises StateChanged, after the redraw so
 * listeners see the new state.
 */
#include "game/ui/general/CheckBox.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

void CheckBox::RemapReferences(const engine::CloneMap& map) { map.Remap(_checkMark); }

void CheckBox::Setup(engine::GameObject* checkMark) {
  _checkMark = checkMark;
  Redraw();
}

void CheckBox::SetState(bool value) {
  _isChecked = value;
  Redraw();
}

void CheckBox::ToggleState() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
  _isChecked = !_isChecked;
  Redraw();
  StateChanged.Invoke(_isChecked);
}

void CheckBox::Redraw() {
  if (_checkMark.get() != nullptr) _checkMark->SetActive(_isChecked);
}

}  // namespace vestrel
