/*
 * Drives scene loads through a headless harness and checks what they build, wake and tear down.
 * SetUp registers two scene builders whose objects carry trackers, and both the trackers and the
 * sceneLoaded handler append to one shared log, so a test can compare the exact order of events as
 * a list of strings. Loads move forward only when a test runs frames: an allowed load is built in
 * one frame and goes live in the next. Tests about a load's stages count frames by hand, while the
 * others use LoadSceneNow, which reports success or failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineHarness.h"
#include "support/LifecycleTracker.h"

namespace {

using engine::GameObject;
using Log = vestrel::test::LifecycleTracker::Log;

// Follows activation only: its updates are not logged.
class Tracker final : public vestrel::test::LifecycleTracker {
public:
  Tracker(Log& log, std::string tag) : LifecycleTracker(log, std::move(tag), /*logUpdates=*/false) {}
};

// Holds a load back for a while, then lets it through and waits for it, as a fading scene change does.
class SceneChanger final : public engine::Component {
public:
  bool arrived = false;
  // The name is taken by value because the routine outlives the call: its copy lives in the
  // coroutine frame, where a reference to a temporary would dangle after the first co_await.
  engine::Routine ChangeTo(std::string name, double hold) {
    auto op = engine().scenes().LoadSceneAsync(name);
    // Set before the first suspension, so no frame can pass in which the load is still allowed to
    // activate.
    op->allowSceneActivation = false;
    co_await engine::WaitForSecondsRealtime(hold);
    op->allowSceneActivation = true;
    co_await op;
    arrived = !op->failed();
  }
};

// A service that keeps itself across scene loads, as start-up objects do.
class KeepsItself final : public engine::Component {
public:
  explicit KeepsItself(Log& log) : _log(log) {}

protected:
  void Awake() override {
    _log.push_back("service.awake");
    // Moves the object to the persistent scene while its own scene is still being activated.
    engine().scenes().DontDestroyOnLoad(&gameObject());
  }
  void Start() override { _log.push_back("service.start"); }
  void OnDestroy() override { _log.push_back("service.destroy"); }

private:
  Log& _log;
};

class SceneTest : public testing::Test {
protected:
  void SetUp() override {
    // The builder runs again for each load of its scene, so it must create everything afresh.
    h.scenes().RegisterScene("Home", [this](engine::Scene& s) {
      GameObject* root = s.CreateGameObject("HomeRoot");
      root->AddComponent<Tracker>(log, "home");
      s.CreateGameObject("Child", root)->AddComponent<Tracker>(log, "homeChild");
    });
    h.scenes().RegisterScene("Battlefield", [this](engine::Scene& s) {
      s.CreateGameObject("BattleRoot")->AddComponent<Tracker>(log, "battle");
    });
    h.scenes().sceneLoaded.Add(this, [this](engine::Scene& s) { log.push_back("loaded " + s.name()); });
  }
  Log log;  // declared first: the harness's teardown still writes to it
  vestrel::test::EngineHarness h;
};

TEST_F(SceneTest, ALoadBuildsInactiveAndActivatesAtTheStartOfAFrameOnceAllowed) {
  auto op = h.scenes().LoadSceneAsync("Home");
  op->allowSceneActivation = false;
  EXPECT_FALSE(op->isDone());
  // One frame builds the scene; activation would follow in the next if it were allowed.
  h.Frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // built, held back
  h.Frames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(log.empty());  // nothing wakes in a scene that is not active
  EXPECT_EQ(h.scenes().activeSceneName(), "");

  bool completed = false;
  op->completed = [&](engine::AsyncOperation&) { completed = true; };
  op->allowSceneActivation = true;
  h.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(h.scenes().activeSceneName(), "Home");
  // Activation goes phase by phase over the whole scene, parent before child: every Awake, then
  // every enable, then every Start, and the loaded event last.
  EXPECT_EQ(log, (Log{"home.awake", "homeChild.awake", "home.enable", "homeChild.enable", "home.start",
                      "homeChild.start", "loaded Home"}));
}

// The first frame of a run must already show its scene: a one-frame screenshot depends on it.
TEST_F(SceneTest, TheStartSceneIsLiveInTheFirstFrame) {
  struct SeesTheScene final : engine::EngineSystem {
    std::vector<std::string> drawn;
    void OnRender(engine::Engine& e) override { drawn.push_back(e.scenes().activeSceneName()); }
  } render;
  // The engine outlives this local system, so it has to be removed again before the test returns.
  h.engine.AddSystem(render);
  auto op = h.scenes().LoadStartScene("Home");
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // built at once
  EXPECT_TRUE(log.empty());               // but nothing wakes before the frame
  h.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(render.drawn, (std::vector<std::string>{"Home"}));
  EXPECT_EQ(log.front(), "home.awake");
  h.engine.RemoveSystem(render);

  // Behind another load it waits its turn, as any load does.
  engine::LogCapture capture;
  auto first = h.scenes().LoadSceneAsync("Battlefield");
  auto second = h.scenes().LoadStartScene("Home");
  EXPECT_TRUE(capture.Contains("loads in turn", spdlog::level::warn));
  // Two frames are one load's worth: build, then activate. The queued start scene needs two more.
  h.Frames(2);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  h.Frames(2);
  EXPECT_TRUE(second->isDone());
  EXPECT_TRUE(h.scenes().LoadStartScene("Nowhere")->failed());
}

TEST_F(SceneTest, TheOldSceneIsTornDownExceptWhatIsKept) {
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  GameObject* kept = h.scene().CreateGameObject("Persistent");
  kept->AddComponent<Tracker>(log, "kept");
  h.scenes().DontDestroyOnLoad(kept);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<GameObject> home(h.scene().Find("HomeRoot"));
  // Whatever the new tracker logs while starting up falls before the clear and stays out of the
  // comparison below.
  h.Frame();
  log.clear();

  ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
  // The old scene is fully disabled and destroyed before the new one wakes, and no "kept" line
  // appears.
  EXPECT_EQ(log, (Log{"home.disable", "homeChild.disable", "home.destroy", "homeChild.destroy", "battle.awake",
                      "battle.enable", "battle.start", "loaded Battlefield"}));
  EXPECT_FALSE(home);
  EXPECT_FALSE(kept->IsDestroyed());
  EXPECT_EQ(&kept->scene(), &h.scenes().persistentScene());
  // Two trackers are alive here, one kept and one in the new scene; the active scene's is found
  // first.
  EXPECT_EQ(h.scenes().FindObjectOfType<Tracker>(), h.scene().Find("BattleRoot")->GetComponent<Tracker>());
}

TEST_F(SceneTest, AnObjectKeptFromItsOwnAwakeWakesOnceAndSurvivesLaterLoads) {
  h.scenes().RegisterScene("Login", [this](engine::Scene& s) {
    s.CreateGameObject("Services")->AddComponent<KeepsItself>(log);
  });
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
  // The move out of the scene during Awake must neither repeat Awake nor lose or repeat Start.
  EXPECT_EQ(std::count(log.begin(), log.end(), "service.awake"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "service.start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "service.destroy"), 0);
  EXPECT_NE(h.scenes().persistentScene().Find("Services"), nullptr);
}

TEST_F(SceneTest, ARoutineCanHoldALoadBackAndAwaitIt) {
  GameObject* changerObject = h.scene().CreateGameObject("Changer");
  // The load replaces the active scene, so the changer has to be kept or its routine would die
  // with it before setting arrived.
  h.scenes().DontDestroyOnLoad(changerObject);
  auto* changer = changerObject->AddComponent<SceneChanger>();
  changer->StartRoutine(changer->ChangeTo("Home", 0.4));
  h.Frames(20);  // 0.33 s: still held
  EXPECT_EQ(h.scenes().activeSceneName(), "");
  // 26 frames make 0.43 s, past the 0.4 s hold, with frames to spare for the activation and for
  // the routine to resume.
  h.Frames(6);
  EXPECT_EQ(h.scenes().activeSceneName(), "Home");
  EXPECT_TRUE(changer->arrived);
}

TEST_F(SceneTest, LoadingTheActiveSceneAgainRebuildsItFresh) {
  ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
  engine::Ref<GameObject> before(h.scene().Find("BattleRoot"));
  ASSERT_TRUE(h.LoadSceneNow("Battlefield"));
  EXPECT_FALSE(before);
  // A count of one shows that the old root is not left beside the new one.
  EXPECT_EQ(h.scene().rootCount(), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "battle.destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "battle.start"), 2);
}

TEST_F(SceneTest, UnknownScenesFailLoudlyAndAtOnce) {
  engine::LogCapture capture;
  auto op = h.scenes().LoadSceneAsync("Atlantis");
  // No frame has run yet: an unknown name fails inside the call itself.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(capture.Contains("Atlantis", spdlog::level::err));
  EXPECT_FALSE(h.scenes().isLoading());
  EXPECT_FALSE(h.LoadSceneNow("Atlantis"));
}

TEST_F(SceneTest, ABuilderThatThrowsFailsItsLoadAndKeepsTheCurrentScene) {
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.scenes().RegisterScene("Broken", [](engine::Scene& s) {
    // Created before the throw, so the load fails with a half-built scene on its hands while Home
    // stays active.
    s.CreateGameObject("Half");
    throw std::runtime_error("missing asset");
  });
  engine::LogCapture capture;
  EXPECT_FALSE(h.LoadSceneNow("Broken"));
  EXPECT_TRUE(capture.Contains("missing asset", spdlog::level::err));
  EXPECT_EQ(h.scenes().activeSceneName(), "Home");
  EXPECT_FALSE(h.scenes().isLoading());
}

TEST_F(SceneTest, ABuilderThrowingSomethingElseFailsItsLoadOnce) {
  // An int does not derive from std::exception, so a handler for that type alone would miss it.
  h.scenes().RegisterScene("Odd", [](engine::Scene&) { throw 42; });
  engine::LogCapture capture;
  EXPECT_FALSE(h.LoadSceneNow("Odd"));
  EXPECT_FALSE(h.scenes().isLoading());
  // Further frames would show a failed load being tried or reported again.
  h.Frames(3);
  EXPECT_EQ(capture.Count(spdlog::level::err), 1u);
}

TEST_F(SceneTest, LoadsAskedWhileOneIsPendingRunInTurn) {
  auto first = h.scenes().LoadSceneAsync("Home");
  auto second = h.scenes().LoadSceneAsync("Battlefield");
  // Frames one and two belong to Home, three and four to Battlefield.
  h.Frames(2);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  h.Frames(2);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(h.scenes().activeSceneName(), "Battlefield");
}

}  // namespace
