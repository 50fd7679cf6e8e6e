/*
 * Puts the popup on the four key stacks when enabled and takes it off when disabled. Both handlers
 * are final, so subclasses add behaviour in the hooks called at their end and can't skip the
 * registration.
 */
#include "game/ui/general/MenuDisplay.h"

#include "game/ui/general/FadePanel.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

void MenuDisplay::Setup(FadePanel* fadePanel) { _fadePanel = fadePanel; }

// Without a panel the key is still used up here, as only the top listener receives it.
void MenuDisplay::EscapeKeyPressed() {
  if (FadePanel* panel = _fadePanel.get()) panel->OnPointerDown();
}

void MenuDisplay::OnEnable() {
  KeyInputHandler::AddEscapeKeyListener(this);
  KeyInputHandler::AddTabKeyListener(this);
  KeyInputHandler::AddVerticalKeyListener(this);
  KeyInputHandler::AddHorizontalKeyListener(this);
  OnAfterEnable();
}

void MenuDisplay::OnDisable() {
  KeyInputHandler::RemoveEscapeKeyListener(this);
  KeyInputHandler::RemoveTabKeyListener(this);
  KeyInputHandler::RemoveVerticalKeyListener(this);
  KeyInputHandler::RemoveHorizontalKeyListener(this);
  OnAfterDisable();
}

}  // namespace vestrel
