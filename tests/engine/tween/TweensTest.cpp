/*
 * Drives the tween runner with chosen frame lengths and compares the tweened values with results
 * worked out by hand. A test makes a tween through the runner, sets it up by chained calls on the
 * handle, steps the harness and then reads both the target and the handle's state. Values part way
 * are compared within EPS, while end values are mostly compared exactly, since a tween must land
 * on its target. Kills, links, loops, pauses and time scale are covered the same way, with
 * counters in the callbacks to show how often they fire.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineHarness.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

class TweensTest : public tweentest::TweenFixture {
protected:
  GameObject* object = h.scene().CreateGameObject("Card");

  Transform& transform() { return object->transform(); }
  float x() { return X(object); }
  // Hides the fixture's function of the same name and fixes its object. Moves made here advance
  // linearly, which is why a quarter of a 10-unit move reads 2.5; a plain tweens.Move eases out
  // unless SetEase is called.
  Tween MoveX(float to, double duration) { return TweenFixture::MoveX(object, to, duration); }
};

TEST_F(TweensTest, ForGivesOneRunnerPerEngine) {
  EXPECT_EQ(&Tweens::For(h.engine), &tweens);
  vestrel::test::EngineHarness other;
  EXPECT_NE(&Tweens::For(other.engine), &tweens);
}

// The runner Tweens::For keeps goes with its host object; the next call makes one that moves
// things (a kept pointer to the freed runner would not).
TEST_F(TweensTest, ForMakesAWorkingRunnerOnceTheOldOneIsGone) {
  GameObject* host = nullptr;
  // The host is looked up by name among the persistent scene's roots, so renaming it or moving it
  // elsewhere breaks this test at the assertion below.
  for (const auto& root : h.scenes().persistentScene().roots()) {
    if (root->name() == "Tweens") host = root.get();
  }
  ASSERT_NE(host, nullptr);
  GameObject::Destroy(host);
  // Destroy only marks the host; it takes a frame to free it, and the runner with it.
  h.Frame();
  Tweens& fresh = Tweens::For(h.engine);
  EXPECT_EQ(fresh.activeCount(), 0u);
  fresh.Move(transform(), {4.f, 0, 0}, 1.0).SetEase(Ease::Linear);
  h.Frame(0.5);
  EXPECT_NEAR(x(), 2.f, EPS);
  EXPECT_EQ(&Tweens::For(h.engine), &fresh);
}

// Reaching for the runner from OnDestroy while the engine shuts down must not crash.
struct Farewell : Component {
  void OnDestroy() override { Tweens::For(*this).Move(transform(), {1.f, 0, 0}, 1.0); }
};

TEST(TweensShutdown, OnDestroyHooksMayStillMakeTweens) {
  vestrel::test::EngineHarness harness;
  Tweens::For(harness.engine).DelayedCall(5.0, [] {});
  harness.scene().CreateGameObject("InScene")->AddComponent<Farewell>();
  // One hook sits in the loaded scene and one in the persistent scene, where the runner's own host
  // lives, so For is called from the teardown of both.
  GameObject* kept = harness.scene().CreateGameObject("Kept");
  kept->AddComponent<Farewell>();
  harness.scenes().DontDestroyOnLoad(kept);
  // Nothing is asserted. Shutdown happens when harness leaves scope after this line, and the test
  // passes if the hooks run through without a crash.
  harness.Frame();
}

TEST_F(TweensTest, MovePassesMidValueAndLandsExactlyOnTarget) {
  transform().SetLocalPosition({1.f, 2.f, 3.f});
  int completed = 0;
  Tween tween = tweens.Move(transform(), {11.f, 2.f, -7.f}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completed; });

  h.Frame(0.5);
  // Half way from 1 to 11 is 6, and from 3 to -7 it is -2; y has equal start and target.
  EXPECT_NEAR(transform().localPosition().x, 6.f, EPS);
  EXPECT_NEAR(transform().localPosition().z, -2.f, EPS);
  EXPECT_TRUE(tween.IsPlaying());

  h.Frame(0.5);
  // Compared without EPS: the last step has to give the target itself, not a rounded
  // interpolation.
  EXPECT_EQ(transform().localPosition(), (Vector3{11.f, 2.f, -7.f}));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(tween.IsComplete());
  // A finished tween is no longer active, but its handle still answers IsComplete.
  EXPECT_FALSE(tween.IsActive());

  h.Frames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
  tweens.Move(transform(), {8.f, 0, 0}, 1.0);
  h.Frame(0.5);
  // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(x(), 8.f * 0.75f, EPS);
}

TEST_F(TweensTest, CurveEase) {
  // A curve that holds at 0 for the first half, then rises linearly.
  const AnimationCurve curve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 0.f, 0.f, 2.f}, {1.f, 1.f, 2.f, 0.f}});
  tweens.Move(transform(), {10.f, 0, 0}, 1.0).SetEase(curve);
  h.Frame(0.25);
  EXPECT_NEAR(x(), 0.f, EPS);
  h.Frame(0.5);
  // At 0.75 s the rise is half done, so the curve gives 0.5 and x is 5.
  EXPECT_NEAR(x(), 5.f, EPS);
  h.Frame(0.25);
  EXPECT_EQ(x(), 10.f);
}

// Every typed tween: start, linear mid value and exact end value.
TEST_F(TweensTest, TypedTweensStartMidEnd) {
  GameObject* ui = h.scene().CreateUIObject("Panel");
  Color color = Color::Black();
  Color tint{0.2f, 0.4f, 0.6f, 1.f};
  float value = 0.f;

  // One row per kind of tween: make starts it, read fetches the one number that is checked, and
  // mid and end are that number after 0.5 s and 1 s.
  struct Case {
    std::string name;
    std::function<Tween()> make;
    std::function<float()> read;
    float mid;
    float end;
  };
  // The lambdas capture the locals above by reference, so those must stay alive as long as the
  // table and the tweens made from it.
  const std::vector<Case> cases = {
      {"Move", [&] { return tweens.Move(object->transform(), {10.f, 0, 0}, 1.0); },
       [&] { return object->transform().localPosition().x; }, 5.f, 10.f},
      {"MoveAnchored", [&] { return tweens.MoveAnchored(*ui->rectTransform(), {0, -40.f}, 1.0); },
       [&] { return ui->rectTransform()->anchoredPosition().y; }, -20.f, -40.f},
      {"Scale", [&] { return tweens.Scale(object->transform(), 3.f, 1.0); },
       [&] { return object->transform().localScale().z; }, 2.f, 3.f},
      {"Rotate", [&] { return tweens.Rotate(object->transform(), {0, 180.f, 0}, 1.0); },
       [&] { return object->transform().localEulerAngles().y; }, 90.f, 180.f},
      {"TweenFloat", [&] { return tweens.TweenFloat([&] { return value; }, [&](float v) { value = v; }, 4.f, 1.0); },
       [&] { return value; }, 2.f, 4.f},
      {"TweenColor",
       [&] { return tweens.TweenColor([&] { return color; }, [&](Color c) { color = c; }, Color::White(), 1.0); },
       [&] { return color.g; }, 0.5f, 1.f},
      {"TweenAlpha", [&] { return tweens.TweenAlpha([&] { return tint; }, [&](Color c) { tint = c; }, 0.f, 1.0); },
       [&] { return tint.a; }, 0.5f, 0.f},
  };
  // The rows share one set of targets, but each tweens a different property, so no row changes the
  // start value of a later one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tween is made here and not while the table is built, so its time starts with its own
    // row.
    Tween tween = c.make().SetEase(Ease::Linear);
    h.Frame(0.5);
    EXPECT_NEAR(c.read(), c.mid, EPS);
    h.Frame(0.5);
    EXPECT_EQ(c.read(), c.end);
    EXPECT_TRUE(tween.IsComplete());
  }
  // The alpha tween leaves the other channels alone.
  EXPECT_EQ(tint, (Color{0.2f, 0.4f, 0.6f, 0.f}));
}

TEST_F(TweensTest, LiteralRotationFlipPassesNinetyDegrees) {
  // 180 degrees over 0.5 s in steps of 0.05 s is 18 degrees a step, so the fifth step lands near
  // 90, inside the window checked below.
  tweens.Rotate(transform(), {0, 180.f, 0}, 0.5, RotateMode::Literal).SetEase(Ease::Linear);
  float previous = 0.f;
  bool sawNinetyRegion = false;
  for (int i = 0; i < 10; ++i) {
    h.Frame(0.05);
    const float y = transform().localEulerAngles().y;
    // Strict growth would fail if the angle were read back folded or wrapped instead of as it was
    // written.
    EXPECT_GT(y, previous);
    if (y > 80.f && y < 100.f) sawNinetyRegion = true;
    previous = y;
  }
  EXPECT_TRUE(sawNinetyRegion);
  EXPECT_EQ(transform().localEulerAngles().y, 180.f);

  // And back up to face again: 180 -> 360 passes 270 and keeps 360 as authored.
  tweens.Rotate(transform(), {0, 360.f, 0}, 1.0, RotateMode::Literal).SetEase(Ease::Linear);
  h.Frame(0.5);
  EXPECT_NEAR(transform().localEulerAngles().y, 270.f, EPS);
  h.Frame(0.5);
  EXPECT_EQ(transform().localEulerAngles().y, 360.f);
}

TEST_F(TweensTest, ShortestRotationTakesTheShortWayAndEndsOnTheAskedAngle) {
  struct Case {
    // mid is from plus half of the shortest turn, without wrapping: 350 to 10 is a turn of +20, so
    // 360, and -170 to 170 is a turn of -20, so -180.
    float from, to, mid;
  };
  const Case cases[] = {
      {350.f, 10.f, 360.f},    // through 0, not back through 180
      {10.f, 350.f, 0.f},
      {-170.f, 170.f, -180.f},
      {0.f, 180.f, 90.f},      // a half turn goes the positive way
      {0.f, 720.f, 0.f},       // whole turns are no turn at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    transform().SetLocalEulerAngles({0, 0, c.from});
    tweens.Rotate(transform(), {0, 0, c.to}, 1.0, RotateMode::Shortest).SetEase(Ease::Linear);
    h.Frame(0.5);
    EXPECT_NEAR(transform().localEulerAngles().z, c.mid, EPS);
    h.Frame(0.5);
    // The short turn alone would end at 370 in the first row and at 0 in the last; the tween has
    // to write the asked 10 and 720 instead.
    EXPECT_EQ(transform().localEulerAngles().z, c.to);
  }
}

TEST_F(TweensTest, DelayWaitsAndTakesTheStartValueWhenItBegins) {
  Tween tween = MoveX(10.f, 1.0).SetDelay(0.5);
  // The delay counts towards the duration: 0.5 + 1.0.
  EXPECT_DOUBLE_EQ(tween.Duration(), 1.5);
  h.Frame(0.25);
  EXPECT_EQ(x(), 0.f);
  // Something else moves the card during the delay: the tween starts from there.
  transform().SetLocalPosition({4.f, 0, 0});
  // The delay has just run out, so the start value is read now and x is still 4.
  h.Frame(0.25);
  EXPECT_NEAR(x(), 4.f, EPS);
  h.Frame(0.5);
  // Half way from the new start: 4 + (10 - 4) / 2 = 7.
  EXPECT_NEAR(x(), 7.f, EPS);
  h.Frame(0.5);
  EXPECT_EQ(x(), 10.f);
}

TEST_F(TweensTest, LoopsRestartAndYoyo) {
  struct Sample {
    double at;
    float x;
  };
  struct Case {
    std::string name;
    int loops;
    LoopType type;
    std::vector<Sample> samples;
  };
  // In a yoyo every second round runs backwards: at 1.25 s it is a quarter of the way back, 10 -
  // 2.5 = 7.5. An even number of rounds therefore ends at the start value and an odd number at the
  // target.
  const std::vector<Case> cases = {
      {"restart x3", 3, LoopType::Restart, {{0.25, 2.5f}, {1.25, 2.5f}, {2.75, 7.5f}, {3.0, 10.f}}},
      {"yoyo x2", 2, LoopType::Yoyo, {{0.25, 2.5f}, {1.25, 7.5f}, {1.75, 2.5f}, {2.0, 0.f}}},
      {"yoyo x3", 3, LoopType::Yoyo, {{1.5, 5.f}, {2.25, 2.5f}, {3.0, 10.f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before leaves the card at 10 or at 0, and a tween starts from wherever the card is.
    transform().SetLocalPosition({});
    int completed = 0;
    Tween tween = MoveX(10.f, 1.0).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    EXPECT_DOUBLE_EQ(tween.Duration(), static_cast<double>(c.loops));
    double now = 0.0;
    for (const auto& sample : c.samples) {
      // Samples hold absolute times while Frame takes a step, so they must be listed in rising
      // order. Some steps cross the end of a round, as from 0.25 to 1.25, and must carry the
      // remainder over into the next round.
      h.Frame(sample.at - now);
      now = sample.at;
      EXPECT_NEAR(x(), sample.x, EPS) << "at " << sample.at;
    }
    EXPECT_EQ(x(), c.samples.back().x);  // exact at the end
    // OnComplete belongs to the whole tween, so it fires once and not once a round.
    EXPECT_EQ(completed, 1);
    h.Frame();
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweensTest, EndlessYoyoNeverCompletesAndNeverWakes) {
  Tween tween = MoveX(10.f, 1.0).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
  EXPECT_EQ(tween.Duration(), TweenBase::ENDLESS);
  for (int i = 0; i < 201; ++i) h.Frame(0.5);  // 100.5 s: round 100, going out again
  EXPECT_NEAR(x(), 5.f, EPS);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_FALSE(tween.IsComplete());
  // With no end there is no time to wake for, even though this tween runs on real time and is
  // playing.
  EXPECT_FALSE(tweens.NextWakeTime(h.engine).has_value());
}

TEST_F(TweensTest, ScaledAndUnscaledUnderTimeScale) {
  GameObject* other = h.scene().CreateGameObject("Real");
  Tween scaled = MoveX(10.f, 1.0);
  Tween real = tweens.Move(other->transform(), {10.f, 0, 0}, 1.0).SetEase(Ease::Linear).SetUpdate(true);

  h.time().SetTimeScale(0.f);
  h.Frame(0.5);
  EXPECT_EQ(x(), 0.f);
  EXPECT_NEAR(other->transform().localPosition().x, 5.f, EPS);

  h.time().SetTimeScale(2.f);
  h.Frame(0.1);
  // At scale 2 a 0.1 s frame is 0.2 s for the scaled tween, so it goes from 0 to 2, while the
  // real-time one goes from 5 to 6.
  EXPECT_NEAR(x(), 2.f, EPS);
  EXPECT_NEAR(other->transform().localPosition().x, 6.f, EPS);
  h.Frames(3, 0.1);
  EXPECT_NEAR(x(), 8.f, EPS);
  EXPECT_NEAR(other->transform().localPosition().x, 9.f, EPS);
  // Both end on this frame: five frames of 0.2 s make 1 s of scaled time, and 0.5 s plus five
  // frames of 0.1 s make 1 s of real time.
  h.Frame(0.1);
  EXPECT_EQ(x(), 10.f);
  EXPECT_EQ(other->transform().localPosition().x, 10.f);
  EXPECT_TRUE(scaled.IsComplete());
  EXPECT_TRUE(real.IsComplete());
}

TEST_F(TweensTest, KillWithoutCompletingStopsWhereItIs) {
  int completed = 0;
  Tween tween = MoveX(10.f, 1.0).OnComplete([&] { ++completed; });
  h.Frame(0.25);
  tween.Kill();
  h.Frames(100);
  // The value stays where the last step left it, neither put back to the start nor carried on to
  // the target.
  EXPECT_NEAR(x(), 2.5f, EPS);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(tween.IsKilled());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, KillCompletingJumpsToTheEndAndFiresOnce) {
  int completed = 0;
  Tween tween = MoveX(10.f, 1.0).OnComplete([&] { ++completed; });
  h.Frame(0.25);
  tween.Kill(true);
  EXPECT_EQ(x(), 10.f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(tween.IsComplete());
  // A completing kill counts as completion, so the handle reads complete and not killed.
  EXPECT_FALSE(tween.IsKilled());
  // Killing a finished tween again must not fire OnComplete a second time.
  tween.Kill(true);
  h.Frames(3);
  EXPECT_EQ(completed, 1);

  // Before it ever moved, and from inside its own update.
  transform().SetLocalPosition({});
  completed = 0;
  Tween early = MoveX(-3.f, 1.0).OnComplete([&] { ++completed; });
  early.Kill(true);
  EXPECT_EQ(x(), -3.f);
  EXPECT_EQ(completed, 1);

  completed = 0;
  // Declared before it is assigned so that the OnUpdate lambda can capture it by reference; it
  // holds the tween by the time a frame runs the callback.
  Tween self;
  self = MoveX(6.f, 1.0).OnComplete([&] { ++completed; }).OnUpdate([&] { self.Kill(true); });
  h.Frame(0.1);
  EXPECT_EQ(x(), 6.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, KillCompletingAnEndlessTweenEndsItsRound) {
  Tween tween = MoveX(10.f, 1.0).SetLoops(-1, LoopType::Restart);
  h.Frames(5, 0.5);  // 2.5 s: half way through the third round
  tween.Kill(true);
  // An endless tween has no final value, so completing it takes the end of the round it is in,
  // which for Restart is the target.
  EXPECT_EQ(x(), 10.f);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweensTest, HandlesAreSafeWhenTheTweenIsGone) {
  Tween empty;
  // Calls on a handle with no tween do nothing and can still be chained; the FAIL in the callback
  // shows that even a completing kill fires nothing.
  empty.SetEase(Ease::InBack).SetDelay(1).SetLoops(2).OnComplete([] { FAIL(); }).Kill(true);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(empty.IsComplete());
  EXPECT_EQ(empty.Duration(), 0.0);

  Tween done = MoveX(1.f, 0.1);
  h.Frame(0.2);
  ASSERT_TRUE(done.IsComplete());
  // None of these may bring the finished tween back, not even SetLoops, which would otherwise add
  // two more rounds.
  done.SetEase(Ease::Linear).SetLoops(3).OnComplete([] { FAIL(); }).Pause().Kill(true);
  h.Frames(3);
  EXPECT_EQ(x(), 1.f);
  EXPECT_TRUE(done.IsComplete());
}

TEST_F(TweensTest, PauseHoldsTheTween) {
  Tween tween = MoveX(10.f, 1.0);
  h.Frame(0.25);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  h.Frame(0.5);
  EXPECT_NEAR(x(), 2.5f, EPS);
  // Paused time is not made up: the 0.5 s frame is lost, and the next 0.25 s brings x to 5.
  tween.Play();
  h.Frame(0.25);
  EXPECT_NEAR(x(), 5.f, EPS);
}

TEST_F(TweensTest, TweenMadeDuringAFrameStartsAtThatFrame) {
  struct Starter : Component {
    Tween tween;
    void Update() override {
      // Both checks are needed: without IsComplete a second move would be made as soon as the
      // first had finished.
      if (!tween.IsActive() && !tween.IsComplete()) {
        tween = Tweens::For(*this).Move(transform(), {10.f, 0, 0}, 1.0).SetEase(Ease::Linear);
      }
    }
  };
  auto* starter = object->AddComponent<Starter>();
  h.Frame(0.25);  // made in this frame's Update: does not move yet
  ASSERT_TRUE(starter->tween.IsActive());
  EXPECT_EQ(x(), 0.f);
  // The first frame's 0.25 s is not counted, so this one gives the first quarter of the move.
  h.Frame(0.25);
  EXPECT_NEAR(x(), 2.5f, EPS);
}

// A value owned by a component; writing it after its object is freed is a use-after-free that
// the sanitizer reports.
struct Holder : Component {
  float value = 0.f;
};

TEST_F(TweensTest, DestroyedObjectKillsItsTweensWithoutTouchingThem) {
  int completed = 0;
  Tween move = MoveX(10.f, 1.0).OnComplete([&] { ++completed; });
  auto* holder = object->AddComponent<Holder>();
  // This tween only knows two lambdas holding a raw pointer, so it needs SetLink to be killed with
  // the object. The transform tweens here make no such call and are still killed with theirs.
  Tween value = tweens.TweenFloat([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 1.f, 1.0)
                    .SetLink(object)
                    .OnComplete([&] { ++completed; });
  // Destroying the parent takes the child with it, so the child's tween must go too.
  GameObject* child = h.scene().CreateGameObject("Child", object);
  Tween childMove = tweens.Scale(child->transform(), 2.f, 1.0);

  h.Frame(0.25);
  GameObject::Destroy(object);
  EXPECT_FALSE(move.IsActive());  // the link reads as gone at once; the tween goes in its next step
  h.Frames(3, 0.25);              // the object is freed at the end of the first of these
  h.Frames(3, 0.25);
  EXPECT_TRUE(move.IsKilled());
  EXPECT_TRUE(value.IsKilled());
  EXPECT_TRUE(childMove.IsKilled());
  // Losing the linked object is a plain kill, so OnComplete stays silent.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensTest, KillByObject) {
  GameObject* other = h.scene().CreateGameObject("Other");
  Tween a = MoveX(10.f, 1.0);
  Tween b = tweens.Scale(transform(), 2.f, 1.0);
  Tween c = tweens.Scale(other->transform(), 2.f, 1.0);
  // Returns how many tweens it ended, here the move and the scale on this object; passing true
  // makes them finish instead of stopping.
  EXPECT_EQ(tweens.Kill(object, true), 2);
  EXPECT_TRUE(a.IsComplete());
  EXPECT_TRUE(b.IsComplete());
  EXPECT_TRUE(c.IsPlaying());
}

TEST_F(TweensTest, LinkCanPauseWhileInactiveOrRestart) {
  GameObject* other = h.scene().CreateGameObject("Pulse");
  Tween paused = MoveX(10.f, 1.0).SetLink(object, LinkBehaviour::PauseWhileInactive);
  Tween restarted = tweens.Move(other->transform(), {10.f, 0, 0}, 1.0)
                        .SetEase(Ease::Linear)
                        .SetLink(other, LinkBehaviour::RestartWhenActivated);
  h.Frame(0.25);
  object->SetActive(false);
  other->SetActive(false);
  // A whole second passes, more than either tween had left, so only the hold keeps both at 2.5.
  h.Frames(4, 0.25);
  EXPECT_NEAR(x(), 2.5f, EPS);
  EXPECT_NEAR(other->transform().localPosition().x, 2.5f, EPS);
  // Held tweens are not playing and do not wake the clock.
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_TRUE(paused.IsActive());
  EXPECT_FALSE(tweens.NextWakeTime(h.engine).has_value());

  object->SetActive(true);
  other->SetActive(true);
  h.Frame(0.25);
  // The paused tween uses the frame in which its object comes back, going from 2.5 to 5, while the
  // restarted one spends that frame going back to 0 and moves in the next.
  EXPECT_NEAR(x(), 5.f, EPS);
  EXPECT_NEAR(other->transform().localPosition().x, 0.f, EPS);  // back to its start
  h.Frame(0.25);
  EXPECT_NEAR(other->transform().localPosition().x, 2.5f, EPS);
  EXPECT_TRUE(paused.IsPlaying());
  EXPECT_TRUE(restarted.IsPlaying());
}

TEST_F(TweensTest, DelayedCall) {
  int calls = 0;
  tweens.DelayedCall(0.5, [&] { ++calls; });
  h.Frame(0.4);
  EXPECT_EQ(calls, 0);
  // 0.4 + 0.1 reaches the delay exactly, which is enough for the call to fire.
  h.Frame(0.1);
  EXPECT_EQ(calls, 1);
  h.Frames(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
