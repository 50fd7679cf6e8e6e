#include "game/ui/general/CanvasDisplay.h"

#include "engine/core/GameObject.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/KeyInputHandler.h"

namespace vestrel {

void CanvasDisplay::Setup(engine::GameObject* canvas, FadePanel* fadePanel) {
  _canvas = canvas;
  _fadePanel = fadePanel;
}

void CanvasDisplay::Show() {
  if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(true);
}

void CanvasDisplay::Hide() {
  if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(false);
}

void CanvasDisplay::EscapeKeyPressed() {
  if (FadePanel* panel = _fadePanel.get()) panel->OnPointerDown();
}

void CanvasDisplay::OnEnable() {
  KeyInputHandler::AddEscapeKeyListener(this);
  KeyInputHandler::AddTabKeyListener(this);
  KeyInputHandler::AddVerticalKeyListener(this);
  KeyInputHandler::AddHorizontalKeyListener(this);
  OnAfterEnable();
}

void CanvasDisplay::OnDisable() {
  KeyInputHandler::RemoveEscapeKeyListener(this);
  KeyInputHandler::RemoveTabKeyListener(this);
  KeyInputHandler::RemoveVerticalKeyListener(this);
  KeyInputHandler::RemoveHorizontalKeyListener(this);
  OnAfterDisable();
}

}  // namespace vestrel
