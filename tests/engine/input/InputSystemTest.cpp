/*
 * Drives an input system through engine frames with a scripted tap and quit, one step per frame:
 * press, release, then the quit request.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineHarness.h"

namespace {

using engine::Input;
using engine::ScriptedInput;
using engine::Vector2;

TEST(InputSystem, AdvancesInputInTheInputPhaseAndForwardsQuit) {
  vestrel::test::EngineHarness h;
  Input input;
  ScriptedInput script;
  engine::InputSystem system(input, script);
  h.engine.AddSystem(system);

  script.Tap({100, 200});
  script.Quit();
  h.Frame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), (Vector2{100, 200}));
  EXPECT_FALSE(h.engine.quitRequested());
  h.Frame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(h.engine.quitRequested());
  h.Frame();
  EXPECT_TRUE(h.engine.quitRequested());
  // `system` is destroyed before `h`, being declared later, so it is unregistered while both
  // exist.
  h.engine.RemoveSystem(system);
}

}  // namespace
