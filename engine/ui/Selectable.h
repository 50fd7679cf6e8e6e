#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

// Base of the controls (Button, Toggle): usable or not, and tinting its target graphic by
// state. A control is usable when it is interactable and every canvas group above it is.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable, active and enabled, and allowed by the canvas groups above.
  bool IsInteractable() const;

  // Defaults to a graphic on the same object when none is set.
  Graphic* targetGraphic() const { return _targetGraphic.get(); }
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& colors);

  void RemapReferences(const CloneMap& map) override;

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return _pointerInside; }
  bool isPointerDown() const { return _pointerDown; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

protected:
  Selectable() = default;
  // A copy (object templates) takes the settings, not the pointer's state or a running fade.
  Selectable(const Selectable& other)
      : Component(other), _interactable(other._interactable), _targetGraphic(other._targetGraphic), _colors(other._colors) {}

  // Controls deriving from this one call these when they override them.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Brings the tint to the current state (at once, or fading over the colour block's duration).
  void ApplyState(bool instant);

private:
  Color TargetTint(SelectionState state) const;

  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  ColorBlock _colors;
  bool _pointerInside = false;
  bool _pointerDown = false;

  // Tint fade in progress.
  SelectionState _shownState = SelectionState::Normal;
  bool _stateShown = false;
  Color _fadeFrom = Color::White();
  Color _fadeTo = Color::White();
  float _fadeElapsed = 0.0f;
  float _fadeDuration = 0.0f;
};

}  // namespace engine
