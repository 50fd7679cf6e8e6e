#pragma once

#include "engine/input/Input.h"

namespace engine {

// Where a frame's input events come from: the SDL event pump in the game, a script in tests.
// Pump is called once per frame, right after Input::BeginFrame, and feeds that frame's events.
class IInputSource {
public:
  virtual ~IInputSource() = default;
  virtual void Pump(Input& input) = 0;
};

}  // namespace engine
