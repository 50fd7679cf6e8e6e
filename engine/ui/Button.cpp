/*
 * Sends pointer clicks and submits through one interactable check before onClick is raised.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit(PointerEventData&) { Press(); }

}  // namespace engine
