#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

namespace engine {

// Input state of one frame. A backend or a test script feeds events between BeginFrame calls;
// everything else only reads. Mouse and touch are one primary pointer, in output pixels (the space
// the renderer draws in). A press and release within one frame reads as both down and up.
class Input {
public:
  // Starts a new frame: this-frame flags and typed text are cleared, held state carries over.
  void BeginFrame();

  // --- feeding (backends, scripts)
  void FeedPointerMove(Vector2 position);
  void FeedPointerDown(Vector2 position);
  void FeedPointerUp(Vector2 position);
  // The pointer left the window (mouse) or the touch was cancelled: no more hover.
  void FeedPointerLeave();
  void FeedKeyDown(Key key, bool repeat = false);
  void FeedKeyUp(Key key);
  void FeedText(std::string_view utf8);
  void FeedScroll(Vector2 delta);
  void FeedQuit() { _quit = true; }
  // The game came back to the front (window focus, phone app resumed) or went behind.
  void FeedFocusGained() { _focusGained = true; }
  void FeedFocusLost() { _focusLost = true; }
  // Focus lost: every held key and the pointer are released (their up flags are set).
  void ReleaseAll();

  // --- pointer
  Vector2 pointerPosition() const { return _pointerPosition; }
  Vector2 pointerDelta() const { return _pointerPosition - _previousPointerPosition; }
  bool pointerPresent() const { return _pointerPresent; }
  bool pointerDown() const { return _pointerDown; }   // pressed this frame
  bool pointerHeld() const { return _pointerHeld; }   // held at the end of this frame
  bool pointerUp() const { return _pointerUp; }       // released this frame
  Vector2 pointerDownPosition() const { return _pointerDownPosition; }
  Vector2 scrollDelta() const { return _scroll; }

  // --- keys
  bool GetKey(Key key) const { return _keys[Index(key)].held; }
  bool GetKeyDown(Key key) const { return _keys[Index(key)].down; }
  bool GetKeyUp(Key key) const { return _keys[Index(key)].up; }
  // Down this frame or repeated by the system while held (editing keys like Backspace).
  bool GetKeyRepeat(Key key) const { return _keys[Index(key)].down || _keys[Index(key)].repeat; }
  bool anyKeyDown() const { return _anyKeyDown; }

  // --- text typed this frame, UTF-8
  const std::string& inputString() const { return _text; }
  // Text fields ask for text entry (on-screen keyboard on phones); the backend follows it.
  void SetTextInputActive(bool active) { _textInputActive = active; }
  bool textInputActive() const { return _textInputActive; }

  // The user asked to close the game (window closed, termination signal).
  bool quitRequested() const { return _quit; }
  // This frame the game came back to the front / went behind.
  bool focusGained() const { return _focusGained; }
  bool focusLost() const { return _focusLost; }

  int frame() const { return _frame; }

private:
  struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool repeat = false;
  };
  static std::size_t Index(Key key);

  std::array<KeyState, KEY_COUNT> _keys{};
  Vector2 _pointerPosition{0.0f, 0.0f};
  Vector2 _previousPointerPosition{0.0f, 0.0f};
  Vector2 _pointerDownPosition{0.0f, 0.0f};
  Vector2 _scroll{0.0f, 0.0f};
  bool _pointerPresent = false;
  bool _pointerDown = false;
  bool _pointerHeld = false;
  bool _pointerUp = false;
  bool _anyKeyDown = false;
  bool _textInputActive = false;
  bool _quit = false;
  bool _focusGained = false;
  bool _focusLost = false;
  std::string _text;
  int _frame = 0;
};

}  // namespace engine
