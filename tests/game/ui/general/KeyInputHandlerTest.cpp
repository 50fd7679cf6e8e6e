/*
 * Feeds keys into a simulated input and checks which listener the key dispatcher calls. Opened
 * screens register themselves on a stack of Escape listeners, and the newest entry gets the key
 * first. Recording listeners append to one shared log, so both the receiver and the order of calls
 * can be compared. The dispatcher has to exist before a screen is opened, and a key takes effect
 * only when a frame runs. The tests also cover the input block, the phone build, and listeners
 * that are destroyed or registered twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/general/CanvasDisplay.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

using engine::Key;

// A screen that writes down every key it gets.
class RecordingScreen : public CanvasDisplay {
public:
  // Borrowed from the fixture and dereferenced without a check, so it must be set before a frame
  // delivers a key.
  std::vector<std::string>* log = nullptr;
  std::string name;
  void EscapeKeyPressed() override { log->push_back(name + ":Escape"); }
  void TabKeyPressed() override { log->push_back(name + ":Tab"); }
  void UpKeyPressed() override { log->push_back(name + ":Up"); }
  void DownKeyPressed() override { log->push_back(name + ":Down"); }
  void LeftKeyPressed() override { log->push_back(name + ":Left"); }
  void RightKeyPressed() override { log->push_back(name + ":Right"); }
};

// Registers in Start, so it is not on the stack until a frame has run after its creation. It has
// no removal of its own, which leaves a stale entry when its object is destroyed.
class StickyListener : public engine::Component, public IEscapeKeyInputListener {
public:
  std::vector<std::string>* log = nullptr;
  void EscapeKeyPressed() override { log->push_back("sticky:Escape"); }

protected:
  void Start() override { KeyInputHandler::AddEscapeKeyListener(this); }
};

class KeyInputHandlerTest : public ShellFixture {
protected:
  void SetUp() override {
    GameObject* systems = h.scene().CreateGameObject("Systems");
    blocker = systems->AddComponent<InputBlocker>();
    keys = systems->AddComponent<KeyInputHandler>();
    keys->Setup(&input, blocker);
  }

  // The screen is on the listener stack as soon as this returns, with no frame needed. Screens
  // opened later therefore sit above earlier ones.
  RecordingScreen* OpenScreen(const std::string& name) {
    GameObject* object = h.scene().CreateGameObject(name);
    auto* screen = object->AddComponent<RecordingScreen>();
    screen->log = &log;
    screen->name = name;
    return screen;
  }

  using GameObject = engine::GameObject;
  std::vector<std::string> log;
  InputBlocker* blocker = nullptr;
  KeyInputHandler* keys = nullptr;
};

TEST_F(KeyInputHandlerTest, TheBackKeyGoesToTheScreenOpenedLastAndThenToTheOneBelow) {
  // Nothing open: the dispatcher's own empty entry takes it.
  Frame({Key::Escape});
  EXPECT_TRUE(log.empty());
  // The dispatcher's own entry is counted too, so every expected count in these tests is one
  // higher than the number of registrations.
  EXPECT_EQ(keys->escapeListenerCount(), 1);

  RecordingScreen* first = OpenScreen("first");
  RecordingScreen* second = OpenScreen("second");
  EXPECT_EQ(keys->escapeListenerCount(), 3);
  Frame({Key::Escape});
  EXPECT_EQ(log, (std::vector<std::string>{"second:Escape"}));

  second->gameObject().SetActive(false);  // closing hands the key back
  Frame({Key::Escape});
  EXPECT_EQ(log.back(), "first:Escape");
  first->Hide();  // no canvas set: nothing happens, still registered
  EXPECT_EQ(keys->escapeListenerCount(), 2);
}

TEST_F(KeyInputHandlerTest, AnOpenScreenSwallowsTabAndArrowsAndOneKeyIsDispatchedPerFrame) {
  OpenScreen("screen");
  // Both lists are fed as key presses in the same frame. The split only tells the reader which
  // keys are meant as held and which as fresh presses.
  struct Case {
    std::vector<Key> held;
    std::vector<Key> down;
    std::string expected;
  };
  const std::vector<Case> cases{
      {{}, {Key::Tab}, "screen:Tab"},
      {{Key::Up, Key::Down}, {}, "screen:Up"},
      {{Key::S, Key::D}, {}, "screen:Down"},  // vertical before horizontal
      {{Key::A}, {}, "screen:Left"},
      {{Key::Right}, {}, "screen:Right"},
      {{Key::W}, {}, "screen:Up"},
      {{Key::Left}, {Key::Escape}, "screen:Escape"},  // Escape first
      {{Key::Up}, {Key::Tab}, "screen:Tab"},
  };
  for (const Case& c : cases) {
    log.clear();
    input.BeginFrame();
    for (Key k : c.held) input.FeedKeyDown(k);
    for (Key k : c.down) input.FeedKeyDown(k);
    h.Frame();
    // Comparing the whole log proves that one call was made: Up and Down together give just
    // "screen:Up".
    EXPECT_EQ(log, (std::vector<std::string>{c.expected})) << c.expected;
    // Keys left down would leak into the next row. Up from the second row, for example, would beat
    // S in the third.
    for (Key k : c.held) input.FeedKeyUp(k);
    for (Key k : c.down) input.FeedKeyUp(k);
  }
  // Held directions act every frame.
  log.clear();
  Hold(Key::Up);
  Frame();
  Frame();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(KeyInputHandlerTest, ThePhoneBuildReadsOnlyTheBackKey) {
  // Set before the second dispatcher is created, which then reports that it is not the PC version.
  Utilities::SetPCVersionOverride(false);
  GameObject* other = h.scene().CreateGameObject("Phone Systems");
  auto* phoneKeys = other->AddComponent<KeyInputHandler>();  // the newest dispatcher is the scene's
  phoneKeys->Setup(&input, nullptr);
  // Both dispatchers share one input, so the first is switched off to leave the phone one as the
  // only reader. The screen is opened after this and registers with the newer dispatcher.
  keys->SetEnabled(false);
  EXPECT_FALSE(phoneKeys->isPCVersion());
  OpenScreen("screen");
  Hold(Key::Up);
  Frame({Key::Tab});
  Release(Key::Up);
  Frame({Key::Right});
  EXPECT_TRUE(log.empty());
  Frame({Key::Escape});
  EXPECT_EQ(log, (std::vector<std::string>{"screen:Escape"}));
}

TEST_F(KeyInputHandlerTest, NoKeyWhileTheBlockIsUpAlsoWithItsPictureSwitchedOff) {
  OpenScreen("screen");
  blocker->BlockInput();
  // Disabling the component must not lift the block. Only DeblockInput lets the next Escape
  // through.
  blocker->Disable();
  Frame({Key::Escape});
  EXPECT_TRUE(log.empty());
  blocker->DeblockInput();
  Frame({Key::Escape});
  EXPECT_EQ(log, (std::vector<std::string>{"screen:Escape"}));
}

TEST_F(KeyInputHandlerTest, AListenerDestroyedWhileRegisteredIsDroppedNotCalled) {
  OpenScreen("below");
  // Registers for the life of its scene and never removes itself; here it goes earlier.
  GameObject* holder = h.scene().CreateGameObject("holder");
  auto* sticky = holder->AddComponent<StickyListener>();
  sticky->log = &log;
  Frame();  // Start registers it
  // The three entries are the dispatcher's own, "below" and the sticky listener on top.
  EXPECT_EQ(keys->escapeListenerCount(), 3);
  engine::GameObject::Destroy(holder);
  Frame();  // freed at the end of this frame, still in the stack
  // The dead entry is on top when Escape arrives. It is discarded and the same key press still
  // reaches "below", which brings the count from 3 to 2.
  Frame({Key::Escape});
  EXPECT_EQ(log, (std::vector<std::string>{"below:Escape"}));
  EXPECT_EQ(keys->escapeListenerCount(), 2);
}

TEST_F(KeyInputHandlerTest, AListenerPushedTwiceMustBeRemovedTwice) {
  RecordingScreen* screen = OpenScreen("screen");
  // Opening the screen already pushed it once, so this makes a second entry for the same listener.
  // Each removal takes away one entry, so the count goes from 3 to 2 to 1.
  KeyInputHandler::AddEscapeKeyListener(screen);
  EXPECT_EQ(keys->escapeListenerCount(), 3);
  KeyInputHandler::RemoveEscapeKeyListener(screen);
  EXPECT_EQ(keys->escapeListenerCount(), 2);
  KeyInputHandler::RemoveEscapeKeyListener(screen);
  KeyInputHandler::RemoveEscapeKeyListener(screen);  // absent: nothing
  EXPECT_EQ(keys->escapeListenerCount(), 1);
}

}  // namespace
}  // namespace vestrel::test
