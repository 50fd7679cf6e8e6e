/*
 * Feeds hand-built SDL events through the event pump and checks what the input state reports
 * afterwards. The fixture starts SDL headless and opens one input frame; most tests then pass
 * events straight to the pump's handler, while one goes through SDL's own queue. Presses, releases
 * and focus changes are per-frame facts, so where a test calls BeginFrame decides what it can
 * still see. A last, fixture-free test checks the scancode table alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlKeyMap.h"
#include "engine/sdl/SdlPlatform.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector2;

class SdlEventPumpTest : public testing::Test {
protected:
  void SetUp() override {
    platform = std::make_unique<engine::SdlPlatform>(/*headless=*/true);
    ASSERT_TRUE(platform->ok());
    input.BeginFrame();
  }

  void Send(const SDL_Event& event) { pump.Handle(event, input); }

  // SDL_Event is a union, so the coordinates must go into the member that matches the type.
  // Buttons default to left.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  // Declared first so that it is destroyed last, after the pump and the input.
  std::unique_ptr<engine::SdlPlatform> platform;
  engine::SdlEventPump pump{nullptr, nullptr};
  Input input;
};

TEST_F(SdlEventPumpTest, MouseIsThePointerAndTouchSynthesisedMouseIsIgnored) {
  Send(Mouse(SDL_MOUSEMOTION, 10, 20));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 12, 22));
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), (Vector2{12, 22}));
  // SDL marks mouse events it makes from touches with this id; taking them would count each touch
  // twice.
  Send(Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(input.pointerPosition(), (Vector2{12, 22}));
  // Releasing another button must not end the left button's press.
  SDL_Event right = Mouse(SDL_MOUSEBUTTONUP, 12, 22);
  right.button.button = SDL_BUTTON_RIGHT;
  Send(right);
  EXPECT_TRUE(input.pointerHeld());
  Send(Mouse(SDL_MOUSEBUTTONUP, 14, 24));
  EXPECT_TRUE(input.pointerUp());
}

TEST_F(SdlEventPumpTest, FirstFingerSteersAndOthersAreIgnored) {
  // Without a renderer the normalised position is scaled by 1.
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  // Finger 7 landed first and stays the pointer until it lifts, so nothing finger 8 does moves or
  // releases it.
  Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), (Vector2{0.25f, 0.5f}));
  Send(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  EXPECT_TRUE(input.pointerHeld());
  Send(Finger(SDL_FINGERUP, 7, 0.3f, 0.5f));
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerPresent());  // a lifted finger hovers nowhere
}

TEST_F(SdlEventPumpTest, KeysBackKeyTextAndQuit) {
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  // A repeat in the same frame as the press must not hide that press.
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, /*repeat=*/true));
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  // The new frame drops the press but keeps W held, so the next repeat shows up only as a repeat.
  input.BeginFrame();
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, /*repeat=*/true));
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKeyRepeat(Key::W));
  Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "h\xc3\xa9");
  Send(text);
  EXPECT_EQ(input.inputString(), "h\xc3\xa9");

  EXPECT_FALSE(input.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlEventPumpTest, FocusChangesLastOneFrameAndLosingFocusReleasesKeys) {
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(lost);
  EXPECT_TRUE(input.focusLost());
  // No key-up was sent for D: losing focus alone must release it, or it would stay held.
  EXPECT_FALSE(input.GetKey(Key::D));
  input.BeginFrame();
  EXPECT_FALSE(input.focusLost());
  SDL_Event resumed{};
  resumed.type = SDL_APP_DIDENTERFOREGROUND;
  Send(resumed);
  EXPECT_TRUE(input.focusGained());
}

TEST_F(SdlEventPumpTest, PumpReadsTheRealQueue) {
  SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_TAB);
  // SDL_PushEvent returns 1 when the event is queued and 0 when a filter drops it.
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  pump.Pump(input);
  EXPECT_TRUE(input.GetKeyDown(Key::Tab));
}

TEST(SdlKeyMap, MapsByPosition) {
  struct Case {
    int scancode;
    Key key;
  };
  // SDL numbers the digit row 1 to 9 and then 0 (30 to 38, then 39), so zero needs its own case.
  const Case cases[] = {
      {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},          {SDL_SCANCODE_1, Key::Num1},
      {SDL_SCANCODE_9, Key::Num9},      {SDL_SCANCODE_0, Key::Num0},       {SDL_SCANCODE_F12, Key::F12},
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_RSHIFT, Key::Shift}, {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::KeyFromScancode(c.scancode), c.key) << c.scancode;
}

}  // namespace
