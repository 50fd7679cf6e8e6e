/*
 * Turns raw events into held state plus flags that last one frame. The feed methods raise a down
 * or up flag only when the held state really changes, so duplicate downs and stray releases leave
 * those flags alone. BeginFrame drops the flags but keeps what is held, the pointer position and a
 * quit request.
 */
#include "engine/input/Input.h"

namespace engine {

// Out-of-range values, Key::Count among them, share the Unknown slot, so the array index stays in
// bounds.
std::size_t Input::Index(Key key) {
  int index = static_cast<int>(key);
  if (index < 0 || index >= KEY_COUNT) index = static_cast<int>(Key::Unknown);
  return static_cast<std::size_t>(index);
}

void Input::BeginFrame() {
  for (KeyState& state : _keys) {
    state.down = false;
    state.up = false;
    state.repeat = false;
  }
  // Taken before this frame's moves arrive: going from x 10 to 25 gives a pointerDelta of 15.
  _previousPointerPosition = _pointerPosition;
  _pointerDown = false;
  _pointerUp = false;
  _anyKeyDown = false;
  _focusGained = false;
  _focusLost = false;
  _scroll = Vector2{0.0f, 0.0f};
  _text.clear();
  ++_frame;
}

void Input::FeedPointerMove(Vector2 position) {
  _pointerPosition = position;
  _pointerPresent = true;
}

void Input::FeedPointerDown(Vector2 position) {
  _pointerPosition = position;
  _pointerPresent = true;
  if (_pointerHeld) return;  // a second button or finger does not press again
  _pointerDownPosition = position;
  _pointerDown = true;
  _pointerHeld = true;
}

void Input::FeedPointerUp(Vector2 position) {
  _pointerPosition = position;
  if (!_pointerHeld) return;
  _pointerHeld = false;
  _pointerUp = true;
}

void Input::FeedPointerLeave() {
  // Leaving while pressed counts as a release, so the press does not stay held; the last position
  // is kept.
  if (_pointerHeld) {
    _pointerHeld = false;
    _pointerUp = true;
  }
  _pointerPresent = false;
}

void Input::FeedKeyDown(Key key, bool repeat) {
  KeyState& state = _keys[Index(key)];
  if (state.held) {
    // System repeats, or a down we never saw released: not a new press.
    if (repeat) state.repeat = true;
    return;
  }
  state.held = true;
  state.down = true;
  _anyKeyDown = true;
}

void Input::FeedKeyUp(Key key) {
  KeyState& state = _keys[Index(key)];
  if (!state.held) return;
  state.held = false;
  state.up = true;
}

void Input::FeedText(std::string_view utf8) { _text.append(utf8); }

void Input::FeedScroll(Vector2 delta) { _scroll = _scroll + delta; }

void Input::ReleaseAll() {
  for (KeyState& state : _keys) {
    if (state.held) {
      state.held = false;
      state.up = true;
    }
  }
  if (_pointerHeld) {
    _pointerHeld = false;
    _pointerUp = true;
  }
}

}  // namespace engine
