#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"

namespace vestrel::test {

// A headless engine on a hand-stepped clock. Build a scene (or register and load one), step
// frames, read the state:
//   EngineHarness h;
//   auto* go = h.scene().CreateGameObject("Card");
//   go->AddComponent<MyComponent>();
//   h.Frame();                 // one frame of 1/60 s
//   h.JumpToNextWake();        // straight to the next timed wait, tween end or timer
class EngineHarness {
public:
  static constexpr double DEFAULT_FRAME = 1.0 / 60.0;

  explicit EngineHarness(std::filesystem::path assetsRoot = VESTREL_FIXTURES_DIR);
  ~EngineHarness();

  engine::TestClock clock;
  engine::Resources resources;
  engine::Engine engine;

  engine::Time& time() { return engine.time(); }
  engine::SceneManager& scenes() { return engine.scenes(); }
  engine::Scene& scene() { return engine.scenes().activeScene(); }

  // Advances the clock by dt and runs one frame.
  void Frame(double dt = DEFAULT_FRAME);
  void Frames(int count, double dt = DEFAULT_FRAME);
  // Runs frames until pred holds (checked before each frame); false if maxSeconds of clock time
  // pass first.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt = DEFAULT_FRAME);
  // Moves the clock straight to the next pending timed wake (routine wait, tween end, timer) and
  // runs one frame with the delta cap lifted, so the whole gap counts as scaled time. Returns false
  // (after running one ordinary frame) when nothing timed is pending.
  bool JumpToNextWake();
  // Jumps from wake to wake until pred holds; false after maxJumps.
  bool JumpUntil(const std::function<bool()>& pred, int maxJumps = 1000);
  // Loads a registered scene with activation allowed and steps until it is active.
  // False (after the failure is logged) for an unknown name.
  bool LoadSceneNow(std::string_view name);
};

}  // namespace vestrel::test
