/*
 * Switches a screen's canvas object on and off through a stored reference; when that reference is
 * empty, Show and Hide do nothing.
 */
#include "game/ui/general/CanvasDisplay.h"

#include "engine/core/GameObject.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

void CanvasDisplay::Setup(engine::GameObject* canvas, FadePanel* fadePanel) {
  _canvas = canvas;
  MenuDisplay::Setup(fadePanel);
}

void CanvasDisplay::Show() {
  if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(true);
}

void CanvasDisplay::Hide() {
  if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(false);
}

}  // namespace vestrel
