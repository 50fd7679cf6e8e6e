#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/log/LogCapture.h"
#include "engine/time/SystemClock.h"
#include "support/EngineHarness.h"

namespace {

TEST(Time, ScaledAndUnscaledDeltasFollowTheTimeScaleAndTheCap) {
  vestrel::test::EngineHarness h;
  auto& t = h.time();
  h.Frame(0.1);
  EXPECT_DOUBLE_EQ(t.unscaledDeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(t.deltaTime(), 0.1);

  t.SetTimeScale(1.5f);
  h.Frame(0.1);
  EXPECT_DOUBLE_EQ(t.deltaTime(), 0.15);
  EXPECT_DOUBLE_EQ(t.time(), 0.25);
  EXPECT_DOUBLE_EQ(t.unscaledTime(), 0.2);

  t.SetTimeScale(0.0f);
  h.Frame(0.1);
  EXPECT_DOUBLE_EQ(t.deltaTime(), 0.0);
  EXPECT_DOUBLE_EQ(t.time(), 0.25);
  EXPECT_NEAR(t.unscaledTime(), 0.3, 1e-12);

  // A two-second stall moves scaled time by the cap only; real time by all of it.
  t.SetTimeScale(1.0f);
  h.Frame(2.0);
  EXPECT_DOUBLE_EQ(t.deltaTime(), engine::Time::DEFAULT_MAXIMUM_DELTA_TIME);
  EXPECT_DOUBLE_EQ(t.unscaledDeltaTime(), 2.0);
  EXPECT_EQ(t.frameCount(), 4);
}

TEST(Time, NegativeTimeScaleIsRefusedAndLogged) {
  vestrel::test::EngineHarness h;
  engine::LogCapture log;
  h.time().SetTimeScale(-1.0f);
  EXPECT_EQ(h.time().timeScale(), 0.0f);
  EXPECT_TRUE(log.Contains("Time scale", spdlog::level::err));
}

class FixedCounter final : public engine::Component {
public:
  int steps = 0;
  double seenDelta = 0.0;

protected:
  void FixedUpdate() override {
    ++steps;
    seenDelta = time().deltaTime();
  }
};

TEST(Time, FixedStepsAccumulateScaledTime) {
  vestrel::test::EngineHarness h;
  h.time().fixedDeltaTime = 0.125;  // binary-exact steps keep the counts free of rounding
  auto* counter = h.scene().CreateGameObject("Fixed")->AddComponent<FixedCounter>();
  h.Frame(0.0625);  // the counter starts in this frame; half a step accumulated
  EXPECT_EQ(counter->steps, 0);
  h.Frame(0.0625);
  EXPECT_EQ(counter->steps, 1);
  EXPECT_DOUBLE_EQ(counter->seenDelta, 0.125);
  h.Frame(0.3125);  // two and a half steps: two run, half a step carried over
  EXPECT_EQ(counter->steps, 3);
  h.time().SetTimeScale(2.0f);
  h.Frame(0.03125);  // scaled 0.0625 plus the carried half step
  EXPECT_EQ(counter->steps, 4);
  h.time().SetTimeScale(0.0f);
  h.Frame(1.0);
  EXPECT_EQ(counter->steps, 4);
}

}  // namespace

namespace {

class Quitter final : public engine::Component {
public:
  int frames = 0;

protected:
  void Update() override {
    if (++frames == 5) engine().RequestQuit();
  }
};

TEST(Engine, RunPacesToTheTargetFrameRateUntilAQuitIsRequested) {
  engine::SystemClock clock;
  engine::Resources resources(".");
  engine::Engine e(clock, resources);
  auto* quitter = e.scenes().activeScene().CreateGameObject("Quitter")->AddComponent<Quitter>();
  e.time().targetFrameRate = 100;
  const double start = clock.Now();
  e.Run();
  EXPECT_TRUE(e.quitRequested());
  EXPECT_EQ(quitter->frames, 5);
  // Four full frames of sleep at 100 per second (the last frame quits without sleeping).
  EXPECT_GE(clock.Now() - start, 0.035);
}

}  // namespace
