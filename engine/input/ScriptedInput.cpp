/*
 * Keeps a queue of frames, each a list of events, with the front one pumped next. The script
 * methods append events at an offset from that front, held in _cursor, and the multi-frame helpers
 * then move the cursor past what they wrote. Pump takes one frame off the queue and lowers the
 * cursor with it, so script calls and pumping can be mixed.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

namespace {

// Merges several lambdas into one visitor, so std::visit picks the handler by event type; an Event
// alternative without a handler does not compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::vector<ScriptedInput::Event>& ScriptedInput::FrameAt(std::size_t offset) {
  while (_frames.size() <= offset) _frames.emplace_back();
  return _frames[offset];
}

void ScriptedInput::Pump(Input& input) {
  // Counts down even when the queue is empty, because quiet frames left at the end by Wait exist
  // only in the cursor.
  if (_cursor > 0) --_cursor;
  if (_frames.empty()) return;
  std::vector<Event> events = std::move(_frames.front());
  _frames.pop_front();
  // Up carries no position, so it releases at the latest one fed, including moves earlier in this
  // frame.
  Vector2 last = input.pointerPosition();
  for (const Event& event : events) {
    std::visit(Overloaded{
                   [&](const Move& e) { input.FeedPointerMove(last = e.position); },
                   [&](const Down& e) { input.FeedPointerDown(last = e.position); },
                   [&](const Up&) { input.FeedPointerUp(last); },
                   [&](const Leave&) { input.FeedPointerLeave(); },
                   [&](const KeyPress& e) { input.FeedKeyDown(e.key); },
                   [&](const KeyRelease& e) { input.FeedKeyUp(e.key); },
                   [&](const Text& e) { input.FeedText(e.utf8); },
                   [&](const ScrollBy& e) { input.FeedScroll(e.delta); },
                   [&](const QuitRequest&) { input.FeedQuit(); },
               },
               event);
  }
}

void ScriptedInput::PointerDown(Vector2 position) { FrameAt(_cursor).push_back(Down{position}); }

void ScriptedInput::MoveTo(Vector2 position) { FrameAt(_cursor).push_back(Move{position}); }

void ScriptedInput::PointerUp() { FrameAt(_cursor).push_back(Up{}); }
void ScriptedInput::PointerLeave() { FrameAt(_cursor).push_back(Leave{}); }
void ScriptedInput::KeyDown(Key key) { FrameAt(_cursor).push_back(KeyPress{key}); }
void ScriptedInput::KeyUp(Key key) { FrameAt(_cursor).push_back(KeyRelease{key}); }
void ScriptedInput::Type(std::string utf8) { FrameAt(_cursor).push_back(Text{std::move(utf8)}); }
void ScriptedInput::Scroll(Vector2 delta) { FrameAt(_cursor).push_back(ScrollBy{delta}); }
void ScriptedInput::Quit() { FrameAt(_cursor).push_back(QuitRequest{}); }

void ScriptedInput::Tap(Vector2 position) {
  FrameAt(_cursor).push_back(Down{position});
  FrameAt(_cursor + 1).push_back(Up{});
  _cursor += 2;
}

void ScriptedInput::PressKey(Key key) {
  FrameAt(_cursor).push_back(KeyPress{key});
  FrameAt(_cursor + 1).push_back(KeyRelease{key});
  _cursor += 2;
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps) {
  steps = std::max(1, steps);
  FrameAt(_cursor).push_back(Down{from});
  // From x 0 to 10 in 2 steps at cursor 0: down in frame 0, move to 5 in frame 1, move to 10 and
  // up in frame 2, cursor 3.
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Vector2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    auto& frame = FrameAt(_cursor + static_cast<std::size_t>(i));
    frame.push_back(Move{at});
    if (i == steps) frame.push_back(Up{});
  }
  _cursor += static_cast<std::size_t>(steps) + 1;
}

void ScriptedInput::Wait(int frames) {
  // Wait(3) at cursor 0 gives 4, leaving frames 1 to 3 quiet; a negative count acts as 0.
  _cursor += static_cast<std::size_t>(std::max(0, frames)) + 1;
}

}  // namespace engine
