#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace engine {

// Advances the Input state once per frame in the engine's input phase: a new frame, then the
// source's events. Add it before any system that reads input in the same phase (pointer events).
// A quit read from the source (window closed, termination signal) becomes Engine::RequestQuit.
class InputSystem : public EngineSystem {
public:
  InputSystem(Input& input, IInputSource& source) : _input(input), _source(&source) {}

  void OnInput(Engine& engine) override;

  Input& input() const { return _input; }
  void SetSource(IInputSource& source) { _source = &source; }

private:
  Input& _input;
  IInputSource* _source;
};

}  // namespace engine
