/*
 * Begins the frame before pumping, since BeginFrame would otherwise wipe the fresh events.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

void InputSystem::OnInput(Engine& engine) {
  _input.BeginFrame();
  _source->Pump(_input);
  if (_input.quitRequested() && !engine.quitRequested()) engine.RequestQuit();
}

}  // namespace engine
