#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/routines/Routine.h"
#include "support/EngineHarness.h"

namespace {

using engine::Routine;

struct Journal {
  std::vector<std::string> entries;
  void Add(std::string e) { entries.push_back(std::move(e)); }
};

class RecordingSystem final : public engine::EngineSystem {
public:
  explicit RecordingSystem(Journal& j) : _j(j) {}
  void OnInput(engine::Engine&) override { _j.Add("input"); }
  void OnTweens(engine::Engine&) override { _j.Add("tweens"); }
  void OnLayout(engine::Engine&) override { _j.Add("layout"); }
  void OnRender(engine::Engine&) override { _j.Add("render"); }

private:
  Journal& _j;
};

class Recorder final : public engine::Component {
public:
  explicit Recorder(Journal& j) : _j(j) {}
  bool destroyNextUpdate = false;

protected:
  void Awake() override { _j.Add("awake"); }
  void OnEnable() override { _j.Add("enable"); }
  void Start() override {
    _j.Add("start");
    StartRoutine(Frames());
    StartRoutine(AtEndOfFrame());
  }
  void FixedUpdate() override { _j.Add("fixed"); }
  void Update() override {
    _j.Add("update");
    if (destroyNextUpdate) engine::GameObject::Destroy(&gameObject());
  }
  void LateUpdate() override { _j.Add("late"); }
  void OnDisable() override { _j.Add("disable"); }
  void OnDestroy() override { _j.Add("destroy"); }

private:
  Routine Frames() {
    for (;;) {
      co_await engine::NextFrame{};
      _j.Add("routine");
    }
  }
  Routine AtEndOfFrame() {
    for (;;) {
      co_await engine::EndOfFrame{};
      _j.Add("endofframe");
    }
  }
  Journal& _j;
};

// The whole documented order, seen from one component and one system.
TEST(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
  vestrel::test::EngineHarness h;
  Journal j;
  RecordingSystem system(j);
  h.engine.AddSystem(system);
  Recorder* recorder = nullptr;
  h.scenes().RegisterScene("Order", [&](engine::Scene& s) {
    recorder = s.CreateGameObject("Recorder")->AddComponent<Recorder>(j);
  });
  auto op = h.scenes().LoadSceneAsync("Order");
  h.Frame();  // builds the scene at the end of this frame
  ASSERT_NE(recorder, nullptr);
  EXPECT_FALSE(op->isDone());
  j.entries.clear();

  // 0.02 s is exactly one fixed step.
  h.Frame(0.02);
  const std::vector<std::string> first = {"awake", "enable", "start", "input", "fixed", "update",
                                          "tweens", "late", "layout", "render", "endofframe"};
  EXPECT_EQ(j.entries, first);
  EXPECT_TRUE(op->isDone());

  // A started routine resumes after Update and before the tweens.
  j.entries.clear();
  h.Frame(0.02);
  const std::vector<std::string> steady = {"input", "fixed", "update", "routine", "tweens", "late",
                                           "layout", "render", "endofframe"};
  EXPECT_EQ(j.entries, steady);

  j.entries.clear();
  recorder->destroyNextUpdate = true;
  h.Frame(0.02);
  // Destroyed during Update: no LateUpdate and no routine step for it any more; its hooks run at
  // the end of the frame.
  const std::vector<std::string> second = {"input", "fixed", "update", "tweens", "layout", "render",
                                           "disable", "destroy"};
  EXPECT_EQ(j.entries, second);
  EXPECT_EQ(h.time().frameCount(), 4);
  h.engine.RemoveSystem(system);
}

class ThrowingSystem final : public engine::EngineSystem {
public:
  void OnTweens(engine::Engine&) override { throw std::runtime_error("tween target gone"); }
};

TEST(FrameOrder, AThrowingSystemIsLoggedAndTheFrameGoesOn) {
  vestrel::test::EngineHarness h;
  Journal j;
  ThrowingSystem bad;
  RecordingSystem good(j);
  h.engine.AddSystem(bad);
  h.engine.AddSystem(good);
  engine::LogCapture capture;
  h.Frames(2);
  EXPECT_EQ(j.entries, (std::vector<std::string>{"input", "tweens", "layout", "render", "input", "tweens", "layout",
                                                 "render"}));
  EXPECT_TRUE(capture.Contains("tween target gone", spdlog::level::err));
  EXPECT_EQ(h.time().frameCount(), 2);
  h.engine.RemoveSystem(bad);
  h.engine.RemoveSystem(good);
}

}  // namespace
