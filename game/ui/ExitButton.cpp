/*
 * Registers with the escape-key handler only while enabled, and answers the key by invoking the
 * button's own click listeners.
 */
#include "game/ui/ExitButton.h"

#include "engine/ui/Button.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

void ExitButton::OnEnable() {
  KeyInputHandler::AddEscapeKeyListener(this);
}

void ExitButton::OnDisable() {
  KeyInputHandler::RemoveEscapeKeyListener(this);
}

void ExitButton::EscapeKeyPressed() {
  if (engine::Button* button = _button.get()) button->onClick.Invoke();
}

}  // namespace vestrel
