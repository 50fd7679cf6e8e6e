#pragma once

#include <cstdint>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

class SdlWindow;
class IRenderer;

// Turns SDL's event queue into the frame's Input: mouse and the first finger as one pointer (in
// renderer output pixels, so hits line up with what is drawn on high-density screens), keys,
// typed text, and window close or a termination signal as a quit request.
class SdlEventPump : public IInputSource {
public:
  // Both may be null (offscreen runs): pointer positions are then taken as they come.
  SdlEventPump(SdlWindow* window, IRenderer* renderer);

  void Pump(Input& input) override;
  // One event, for tests that push synthetic events.
  void Handle(const SDL_Event& event, Input& input);

private:
  Vector2 ToOutput(float windowX, float windowY) const;
  Vector2 FingerToOutput(float normalisedX, float normalisedY) const;

  SdlWindow* _window;
  IRenderer* _renderer;
  std::int64_t _finger = -1;  // the touch that acts as the pointer, -1 when none
  bool _textInputOn = false;
};

}  // namespace engine
