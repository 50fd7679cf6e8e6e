/*
 * Drains SDL's queue once per Pump and feeds each event it handles to Input, after first bringing
 * SDL's text entry in line with what Input asks for. Mouse and touch positions arrive in different
 * units and are both scaled to renderer output pixels. The tracked finger id decides which touch
 * events count, and it carries over from one Pump to the next.
 */
#include "engine/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

SdlEventPump::SdlEventPump(SdlWindow* window, IRenderer* renderer) : _window(window), _renderer(renderer) {
  // Desktop SDL starts with text entry on; it follows Input::textInputActive from here.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

// Scales by the ratio of output to window size: with a window 800 wide and an output 1600 wide, x
// = 100 becomes 200.
Vector2 SdlEventPump::ToOutput(float windowX, float windowY) const {
  if (!_window || !_renderer) return Vector2{windowX, windowY};
  Vector2 window = _window->size();
  Vector2 output = _renderer->OutputSize();
  // A window without area would make the division below fail, so the position passes unscaled.
  if (window.x <= 0.0f || window.y <= 0.0f) return Vector2{windowX, windowY};
  return Vector2{windowX * output.x / window.x, windowY * output.y / window.y};
}

// SDL gives touch positions as fractions of the window: (0.5, 0.25) on a 1600 by 900 output
// becomes (400 * 2, 225), that is (800, 225). With neither renderer nor window the fractions pass
// unchanged.
Vector2 SdlEventPump::FingerToOutput(float normalisedX, float normalisedY) const {
  Vector2 output = _renderer ? _renderer->OutputSize() : (_window ? _window->size() : Vector2{1.0f, 1.0f});
  return Vector2{normalisedX * output.x, normalisedY * output.y};
}

void SdlEventPump::Pump(Input& input) {
  // SDL is called only when the wanted state changes, and before polling, so the switch is made
  // ahead of this frame's events.
  if (input.textInputActive() != _textInputOn) {
    _textInputOn = input.textInputActive();
    if (_textInputOn) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, input);
  // The termination request is a flag rather than a queued event, so it is checked on each pump,
  // even when the queue was empty.
  if (SdlPlatform::terminationRequested()) input.FeedQuit();
}

void SdlEventPump::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.FeedQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: input.FeedQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: input.FeedFocusGained(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The key-up of a key held now may go to another window, so held input is released
          // before the loss is reported.
          input.ReleaseAll();
          input.FeedFocusLost();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          // While a finger acts as the pointer, the mouse leaving the window must not take the
          // pointer away.
          if (_finger < 0) input.FeedPointerLeave();
          break;
        default: break;
      }
      break;
    // Phones send these when the app goes behind another or comes back.
    case SDL_APP_WILLENTERBACKGROUND:
      input.ReleaseAll();
      input.FeedFocusLost();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      input.FeedFocusGained();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      input.FeedPointerMove(ToOutput(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; taking them here would press twice for one
      // tap.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.FeedPointerDown(ToOutput(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.FeedPointerUp(ToOutput(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEWHEEL:
      input.FeedScroll(Vector2{event.wheel.preciseX, event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
      if (_finger >= 0) break;  // only the first finger steers
      _finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      input.FeedPointerDown(FingerToOutput(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      // Other fingers are ignored until the tracked one lifts.
      if (static_cast<std::int64_t>(event.tfinger.fingerId) != _finger) break;
      input.FeedPointerMove(FingerToOutput(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (static_cast<std::int64_t>(event.tfinger.fingerId) != _finger) break;
      // Frees the slot for the next finger that goes down; one already resting on the screen does
      // not take over.
      _finger = -1;
      input.FeedPointerUp(FingerToOutput(event.tfinger.x, event.tfinger.y));
      // A lifted finger hovers nowhere.
      input.FeedPointerLeave();
      break;
    case SDL_KEYDOWN: {
      Key key = KeyFromScancode(event.key.keysym.scancode);
      // Scancodes without a mapping are dropped; auto-repeat is passed on as a flag so that Input
      // can tell it from a fresh press.
      if (key != Key::Unknown) input.FeedKeyDown(key, event.key.repeat != 0);
      break;
    }
    case SDL_KEYUP: {
      Key key = KeyFromScancode(event.key.keysym.scancode);
      if (key != Key::Unknown) input.FeedKeyUp(key);
      break;
    }
    case SDL_TEXTINPUT:
      input.FeedText(event.text.text);
      break;
    default:
      break;
  }
}

}  // namespace engine
