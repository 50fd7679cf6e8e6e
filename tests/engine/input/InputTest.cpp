/*
 * Tests per-frame input state and the script that feeds it. A frame starts with BeginFrame, which
 * drops the edges, scroll and text of the last one while held state stays; events fed afterwards
 * set the new values. The Input tests feed events directly, the scripted ones go through Step,
 * which pumps one frame of the script at a time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Input;
using engine::Key;
using engine::ScriptedInput;
using engine::Vector2;

struct PointerFlags {
  bool down;
  bool held;
  bool up;
  bool operator==(const PointerFlags&) const = default;
};

PointerFlags Flags(const Input& input) { return {input.pointerDown(), input.pointerHeld(), input.pointerUp()}; }

// Pumps one scripted frame into the input, as the input system does.
void Step(Input& input, ScriptedInput& script) {
  // BeginFrame has to come first: after Pump it would wipe the edges just fed.
  input.BeginFrame();
  script.Pump(input);
}

TEST(Input, PointerEdgesLastOneFrame) {
  struct Case {
    const char* name;
    std::function<void(Input&)> feed;  // events of the frame under test, after a frame with none
    PointerFlags expected;
  };
  // Down and up are edges and may both be true in one frame, while held is the state after the
  // last event. A press and release in one frame gives {true, false, true}, so a quick tap is not
  // lost; a release with no press before it raises nothing.
  const Case cases[] = {
      {"press", [](Input& in) { in.FeedPointerDown({1, 1}); }, {true, true, false}},
      {"press and release in one frame", [](Input& in) { in.FeedPointerDown({1, 1}); in.FeedPointerUp({1, 1}); },
       {true, false, true}},
      {"release without press", [](Input& in) { in.FeedPointerUp({1, 1}); }, {false, false, false}},
      {"second press while held", [](Input& in) { in.FeedPointerDown({1, 1}); in.FeedPointerDown({2, 2}); },
       {true, true, false}},
      {"leave while held releases", [](Input& in) { in.FeedPointerDown({1, 1}); in.FeedPointerLeave(); },
       {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    input.BeginFrame();
    c.feed(input);
    EXPECT_EQ(Flags(input), c.expected);
    // The next frame keeps only the held state.
    input.BeginFrame();
    EXPECT_EQ(Flags(input), (PointerFlags{false, c.expected.held, false}));
  }
}

TEST(Input, KeysCountOncePerPressAndRepeatsOnlyAsRepeat) {
  Input input;
  input.BeginFrame();
  input.FeedKeyDown(Key::Escape);
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  EXPECT_TRUE(input.anyKeyDown());

  input.BeginFrame();
  input.FeedKeyDown(Key::Escape, /*repeat=*/true);  // the system repeating a held key
  // A repeat is not a new press, so GetKeyDown stays false while GetKey remains true.
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKeyRepeat(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));

  input.BeginFrame();
  input.FeedKeyUp(Key::Escape);
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetKey(Key::Escape));
  EXPECT_FALSE(input.GetKeyRepeat(Key::Escape));

  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
}

TEST(Input, FocusLossReleasesEverythingHeld) {
  Input input;
  input.BeginFrame();
  input.FeedKeyDown(Key::W);
  input.FeedPointerDown({3, 4});
  // A second frame clears the press edges, so the releases seen below come from ReleaseAll.
  input.BeginFrame();
  input.ReleaseAll();
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
}

TEST(Input, TextAndScrollAreCollectedPerFrame) {
  Input input;
  input.BeginFrame();
  input.FeedText("ab");
  input.FeedText("\xc3\xa9");
  input.FeedScroll({0, 1});
  input.FeedScroll({0, 2});
  EXPECT_EQ(input.inputString(), "ab\xc3\xa9");
  // Scroll adds up within the frame, 1 + 2 = 3, and text is appended in the order fed.
  EXPECT_EQ(input.scrollDelta(), (Vector2{0, 3}));
  input.BeginFrame();
  EXPECT_EQ(input.inputString(), "");
  EXPECT_EQ(input.scrollDelta(), (Vector2{0, 0}));
}

TEST(ScriptedInput, DragSpreadsOverFramesAndReleasesAtTheEnd) {
  Input input;
  ScriptedInput script;
  // Three frames of movement take four steps: the press at the start, then thirds of the way at
  // (10, 20), (20, 40) and (30, 60), with the release in the same step as the last move.
  script.Drag({0, 0}, {30, 60}, 3);
  script.PressKey(Key::Enter);  // lands after the drag

  Step(input, script);
  EXPECT_EQ(Flags(input), (PointerFlags{true, true, false}));
  EXPECT_EQ(input.pointerPosition(), (Vector2{0, 0}));

  Step(input, script);
  EXPECT_EQ(Flags(input), (PointerFlags{false, true, false}));
  EXPECT_EQ(input.pointerPosition(), (Vector2{10, 20}));
  EXPECT_EQ(input.pointerDelta(), (Vector2{10, 20}));

  Step(input, script);
  EXPECT_EQ(input.pointerPosition(), (Vector2{20, 40}));

  Step(input, script);
  EXPECT_EQ(Flags(input), (PointerFlags{false, false, true}));
  EXPECT_EQ(input.pointerPosition(), (Vector2{30, 60}));
  // The press position is kept through the release, so the full drag distance can still be read at
  // its end.
  EXPECT_EQ(input.pointerDownPosition(), (Vector2{0, 0}));
  EXPECT_FALSE(input.GetKey(Key::Enter));

  Step(input, script);
  EXPECT_TRUE(input.GetKeyDown(Key::Enter));
  Step(input, script);
  EXPECT_TRUE(input.GetKeyUp(Key::Enter));
  EXPECT_TRUE(script.empty());
}

TEST(ScriptedInput, HeldStateCarriesAcrossUnscriptedFrames) {
  Input input;
  ScriptedInput script;
  script.PointerDown(5, 5);
  script.KeyDown(Key::Right);
  // The two presses share the first step, the next three steps change nothing, and the two
  // releases share the fifth.
  script.Wait(3);
  script.PointerUp();
  script.KeyUp(Key::Right);

  Step(input, script);
  EXPECT_TRUE(input.pointerDown());
  for (int frame = 0; frame < 3; ++frame) {
    Step(input, script);
    EXPECT_EQ(Flags(input), (PointerFlags{false, true, false}));
    EXPECT_TRUE(input.GetKey(Key::Right));
    EXPECT_FALSE(input.GetKeyDown(Key::Right));
  }
  Step(input, script);
  EXPECT_TRUE(input.pointerUp());
  EXPECT_TRUE(input.GetKeyUp(Key::Right));
}

TEST(ScriptedInput, TwoTapsDoNotShareAFrame) {
  Input input;
  ScriptedInput script;
  script.Tap({1, 1});
  script.Tap({9, 9});
  std::vector<PointerFlags> seen;
  // Each tap takes a press step and a release step, so the loop runs four times before the script
  // is empty.
  while (!script.empty()) {
    Step(input, script);
    seen.push_back(Flags(input));
  }
  const std::vector<PointerFlags> expected{
      {true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(input.pointerPosition(), (Vector2{9, 9}));
}

}  // namespace
