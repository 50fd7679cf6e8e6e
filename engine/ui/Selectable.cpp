/*
 * Works out a control's state from its flags, the pointer and the canvas groups, and tints the
 * target graphic to match. Pointer handlers change a flag and call ApplyState, which starts a fade
 * when the state differs from the one shown; Update repeats that check and advances the fade. A
 * false _stateShown forces the tint to be applied again, and a _fadeDuration of 0 means no fade is
 * running.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::RemapReferences(const CloneMap& map) { map.Remap(_targetGraphic); }

void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // Forgets the press, so enabling the control again under a held finger does not show it as
  // pressed.
  if (!interactable) _pointerDown = false;
}

bool Selectable::IsInteractable() const {
  if (!_interactable || !isActiveAndEnabled()) return false;
  return CanvasGroup::StateOf(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  _stateShown = false;
  if (isActiveAndEnabled()) ApplyState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  _stateShown = false;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press needs the pointer inside as well: sliding off shows Normal, sliding back shows Pressed
  // again.
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState state) const {
  Color c = _colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = _colors.normalColor; break;
    case SelectionState::Highlighted: c = _colors.highlightedColor; break;
    case SelectionState::Pressed: c = _colors.pressedColor; break;
    case SelectionState::Disabled: c = _colors.disabledColor; break;
  }
  return c * _colors.colorMultiplier;
}

void Selectable::ApplyState(bool instant) {
  // A graphic added after the control is picked up once it exists.
  if (!_targetGraphic && !_targetGraphic.expired()) _targetGraphic = GetComponent<Graphic>();
  Graphic* graphic = _targetGraphic.get();
  const SelectionState state = currentSelectionState();
  if (_stateShown && state == _shownState) return;
  // Leaves before the state is recorded, so a graphic that turns up later still gets its tint.
  if (graphic == nullptr) return;
  _shownState = state;
  _stateShown = true;
  _fadeTo = TargetTint(state);
  if (instant || _colors.fadeDuration <= 0.0f) {
    graphic->SetTint(_fadeTo);
    _fadeDuration = 0.0f;
    return;
  }
  // Starts from the tint the graphic has now, so a change in mid-fade continues without a jump.
  _fadeFrom = graphic->tint();
  _fadeElapsed = 0.0f;
  _fadeDuration = _colors.fadeDuration;
}

void Selectable::OnEnable() {
  _stateShown = false;
  ApplyState(true);
}

void Selectable::OnDisable() {
  // The pointer flags are dropped so that a press or hover does not carry over to the next enable.
  _pointerInside = false;
  _pointerDown = false;
  if (Graphic* graphic = _targetGraphic.get()) graphic->SetTint(TargetTint(SelectionState::Normal));
  _stateShown = false;
  _fadeDuration = 0.0f;
}

void Selectable::Update() {
  // Canvas groups can lock the control from outside, so the state is checked every frame.
  ApplyState(false);
  if (_fadeDuration <= 0.0f) return;
  Graphic* graphic = _targetGraphic.get();
  if (graphic == nullptr) {
    _fadeDuration = 0.0f;
    return;
  }
  // Real time: controls fade the same while the game is paused or sped up.
  _fadeElapsed += static_cast<float>(time().unscaledDeltaTime());
  // With a duration of 0.2 and 0.05 elapsed, t is 0.25, a quarter of the way.
  const float t = _fadeElapsed / _fadeDuration;
  graphic->SetTint(Color::Lerp(_fadeFrom, _fadeTo, t));
  if (t >= 1.0f) _fadeDuration = 0.0f;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  _pointerDown = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  _pointerDown = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  ApplyState(false);
}

}  // namespace engine
