#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input a test writes ahead of time, frame by frame. Single-event calls queue into the frame being
// written (at first the next one pumped); the multi-frame helpers spread over frames from there and
// leave what comes after them to the frame following their last. Frames with nothing scripted keep
// the held state (a pointer stays down until PointerUp).
class ScriptedInput : public IInputSource {
public:
  void Pump(Input& input) override;

  // --- events for the next frame
  void PointerDown(Vector2 position);
  void PointerDown(float x, float y) { PointerDown(Vector2{x, y}); }
  void MoveTo(Vector2 position);
  void MoveTo(float x, float y) { MoveTo(Vector2{x, y}); }
  // Releases where the pointer is.
  void PointerUp();
  void PointerLeave();
  void KeyDown(Key key);
  void KeyUp(Key key);
  void Type(std::string utf8);
  void Scroll(Vector2 delta);
  void Quit();

  // --- spread over frames, starting with the next one
  // Down on one frame, up on the one after.
  void Tap(Vector2 position);
  void PressKey(Key key);
  // Down at from, then `steps` frames moving evenly to `to`, released there on the last of them
  // (steps >= 1).
  void Drag(Vector2 from, Vector2 to, int steps);

  // Ends the frame being written and leaves `frames` frames with nothing scripted after it:
  // PointerDown, Wait(3), PointerUp holds the pointer through three quiet frames.
  void Wait(int frames);
  // Ends the frame being written; later calls queue into the one after it.
  void NextFrame() { Wait(0); }

  // Nothing scripted is left to pump (quiet frames left by Wait do not count).
  bool empty() const { return _frames.empty(); }

private:
  struct Move { Vector2 position; };
  struct Down { Vector2 position; };
  struct Up {};
  struct Leave {};
  struct KeyPress { Key key; };
  struct KeyRelease { Key key; };
  struct Text { std::string utf8; };
  struct ScrollBy { Vector2 delta; };
  struct QuitRequest {};
  using Event = std::variant<Move, Down, Up, Leave, KeyPress, KeyRelease, Text, ScrollBy, QuitRequest>;

  // Events for frame `offset` counted from the next pumped frame.
  std::vector<Event>& FrameAt(std::size_t offset);

  std::deque<std::vector<Event>> _frames;
  // Offset of the frame plain calls queue into; Wait moves it forward.
  std::size_t _cursor = 0;
};

}  // namespace engine
