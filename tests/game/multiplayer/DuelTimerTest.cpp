/*
 * Steps DuelTimer and SyncingIcon by hand, turning the advance of a TestClock into the delta
 * passed to Update, so no test waits in real time. Commands such as Run, Pause, Mirror or Show set
 * the state, Frames lets time pass, and the expectations read back time, text, shade or angle.
 * Both classes keep a static instance, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include "engine/time/TestClock.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/SyncingIcon.h"

namespace vestrel {
namespace {

// Drives a component frame by frame from a stepped real-time clock.
template <class Component>
void Frames(Component& component, engine::TestClock& clock, int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) {
    // The delta is read back from the clock rather than taken from frameSeconds, so the component
    // sees what the clock really moved.
    const double before = clock.Now();
    clock.Advance(frameSeconds);
    component.Update(static_cast<float>(clock.Now() - before));
  }
}

class DuelTimerTest : public testing::Test {
protected:
  // Timers and icons are locals of the test bodies, so they are already destroyed when the statics
  // are cleared.
  void TearDown() override {
    DuelTimer::ResetStatics();
    SyncingIcon::ResetStatics();
  }
  engine::TestClock clock;
  // Timers given the lambda read this flag by reference through the fixture, so a test can flip it
  // between frames.
  bool blocked = false;
  int exceeded = 0;
};

// The other side's clock follows what its device says and counts on between its words; it is never
// the scene's clock and never ends the duel, even run down to nothing.
TEST_F(DuelTimerTest, TheOtherSidesClockFollowsItsDeviceAndNeverFires) {
  DuelTimer own(true, [this] { return blocked; });
  DuelTimer other(DuelTimer::OtherSide{}, true, nullptr);
  EXPECT_EQ(DuelTimer::instance(), &own);
  EXPECT_EQ(other.timeText(), "100");
  other.Mirror(42.3f, true);
  // The text rounds up: 42.3 reads as 43. Four half-second frames then take 2 s off, leaving 40.3.
  EXPECT_EQ(other.timeText(), "43");
  EXPECT_EQ(other.shade(), DuelTimer::Shade::Normal);
  Frames(other, clock, 4, 0.5);
  EXPECT_FLOAT_EQ(other.timeLeft(), 40.3f);
  other.Mirror(12.0f, false);  // waiting on this device
  // The false passed to Mirror holds the clock, so the same 2 s leave 12.0 untouched.
  Frames(other, clock, 4, 0.5);
  EXPECT_FLOAT_EQ(other.timeLeft(), 12.0f);
  EXPECT_EQ(other.shade(), DuelTimer::Shade::Pause);
  other.Mirror(500.0f, true);  // out of a turn's bounds
  EXPECT_FLOAT_EQ(other.timeLeft(), DuelTimer::TIME_PER_TURN);
  other.Mirror(1.0f, true);
  // Five seconds pass on a clock with one second left, well beyond its end.
  Frames(other, clock, 10, 0.5);
  EXPECT_LE(other.timeLeft(), 0.0f);
  EXPECT_FALSE(other.TimeLimitExceeded.IsSet());
  other.Reset();
  EXPECT_EQ(other.timeText(), "100");
  other.Stop();
  // A stopped clock ignores its device: the 30 is dropped and the full time from Reset stays.
  other.Mirror(30.0f, true);
  EXPECT_FLOAT_EQ(other.timeLeft(), DuelTimer::TIME_PER_TURN);
}

TEST_F(DuelTimerTest, CountsOnlyOwnUnblockedTurnTime) {
  DuelTimer timer(true, [this] { return blocked; });
  timer.TimeLimitExceeded = [this] { ++exceeded; };
  EXPECT_EQ(DuelTimer::instance(), &timer);
  EXPECT_TRUE(timer.canvasVisible());
  EXPECT_EQ(timer.timeText(), "100");
  EXPECT_EQ(timer.shade(), DuelTimer::Shade::Pause);

  Frames(timer, clock, 60, 0.5);  // the opponent's turn: not running
  EXPECT_FLOAT_EQ(timer.timeLeft(), 100.0f);

  timer.Run();
  Frames(timer, clock, 2, 0.4);
  // 100 - 2 * 0.4 = 99.2, and the fill is that over the full turn: 0.992.
  EXPECT_NEAR(timer.timeLeft(), 99.2f, 1e-4);
  EXPECT_EQ(timer.timeText(), "100");  // rounded up
  EXPECT_EQ(timer.shade(), DuelTimer::Shade::Normal);
  EXPECT_NEAR(timer.fillAmount(), 0.992f, 1e-5);

  blocked = true;  // an animation or a wait on the peer
  // The timer is still running here; the block alone holds back these 10 s.
  Frames(timer, clock, 40, 0.25);
  EXPECT_NEAR(timer.timeLeft(), 99.2f, 1e-4);
  EXPECT_EQ(timer.shade(), DuelTimer::Shade::Pause);
  blocked = false;

  timer.Pause();  // time carries over a pause in the same turn
  Frames(timer, clock, 10, 1.0);
  timer.Run();
  Frames(timer, clock, 1, 1.0);
  // The ten paused seconds cost nothing and the one after Run does: 99.2 - 1 = 98.2.
  EXPECT_NEAR(timer.timeLeft(), 98.2f, 1e-4);

  timer.Reset();  // the turn ended
  EXPECT_FALSE(timer.isRunning());
  EXPECT_FLOAT_EQ(timer.timeLeft(), 100.0f);
  EXPECT_EQ(exceeded, 0);
}

TEST_F(DuelTimerTest, ShadesAtTheirStrictThresholds) {
  struct Case {
    double elapsed;
    DuelTimer::Shade shade;
    const char* text;
  };
  // Exactly 30 s or 10 s left still has the earlier shade; a quarter second later it changes. The
  // text cannot show this, since 29.75 also rounds up to 30.
  const Case cases[] = {
      {70.0, DuelTimer::Shade::Normal, "30"},
      {70.25, DuelTimer::Shade::HalfMinuteLeft, "30"},
      {90.0, DuelTimer::Shade::HalfMinuteLeft, "10"},
      {90.25, DuelTimer::Shade::AlmostOutOfTime, "10"},
      {99.75, DuelTimer::Shade::AlmostOutOfTime, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    DuelTimer timer(true, {});
    timer.Run();
    Frames(timer, clock, static_cast<int>(c.elapsed * 4), 0.25);  // quarter seconds add up exactly
    EXPECT_EQ(timer.shade(), c.shade);
    EXPECT_EQ(timer.timeText(), c.text);
  }
}

TEST_F(DuelTimerTest, UsedUpTurnFiresUntilStoppedAndNeverAfter) {
  DuelTimer timer(true, {});
  timer.TimeLimitExceeded = [this] { ++exceeded; };
  timer.Run();
  Frames(timer, clock, 99, 1.0);
  EXPECT_EQ(exceeded, 0);
  // One second is left, so this frame overshoots by half a second; the time stops at zero and the
  // handler fires once.
  Frames(timer, clock, 1, 1.5);
  EXPECT_EQ(exceeded, 1);
  EXPECT_FLOAT_EQ(timer.timeLeft(), 0.0f);
  Frames(timer, clock, 2, 0.1);  // nothing ended the battle yet: it keeps asking
  EXPECT_EQ(exceeded, 3);

  timer.Stop();
  timer.Stop();
  EXPECT_TRUE(timer.isStopped());
  EXPECT_FALSE(timer.enabled());
  // Neither enabling nor running revives a stopped timer, so the count stays at 3.
  timer.SetEnabled(true);
  timer.Run();
  Frames(timer, clock, 5, 1.0);
  timer.UpdateUI();
  EXPECT_EQ(exceeded, 3);
}

TEST_F(DuelTimerTest, OtherModesNeitherShowNorCount) {
  DuelTimer timer(false, {});
  timer.TimeLimitExceeded = [this] { ++exceeded; };
  EXPECT_FALSE(timer.canvasVisible());
  timer.Run();
  Frames(timer, clock, 300, 1.0);
  timer.UpdateUI();
  // With the first argument false the time reads zero from the start, yet that zero does not count
  // as a used-up turn.
  EXPECT_FLOAT_EQ(timer.timeLeft(), 0.0f);
  EXPECT_EQ(exceeded, 0);
}

TEST_F(DuelTimerTest, DisabledUntilTheFirstSeedArrives) {
  DuelTimer timer(true, {});
  timer.SetEnabled(false);
  timer.Run();
  Frames(timer, clock, 10, 1.0);
  EXPECT_FLOAT_EQ(timer.timeLeft(), 100.0f);
  // Run was remembered while disabled: counting starts now without a second call, and the ten
  // disabled seconds are not charged.
  timer.SetEnabled(true);
  Frames(timer, clock, 10, 1.0);
  EXPECT_FLOAT_EQ(timer.timeLeft(), 90.0f);
}

TEST_F(DuelTimerTest, SyncingIconSpinsOnlyWhileShown) {
  {
    SyncingIcon icon;  // two seconds a turn
    EXPECT_EQ(SyncingIcon::instance(), &icon);
    Frames(icon, clock, 4, 0.25);
    EXPECT_FLOAT_EQ(icon.rotationDegrees(), 0.0f);
    icon.Show();
    Frames(icon, clock, 2, 0.25);
    // Half a second is a quarter of a two-second turn, and the angle runs negative.
    EXPECT_FLOAT_EQ(icon.rotationDegrees(), -90.0f);
    icon.Hide();
    Frames(icon, clock, 8, 0.25);
    EXPECT_FLOAT_EQ(icon.rotationDegrees(), -90.0f);
    icon.Show();  // a fresh turn from where it stands
    Frames(icon, clock, 8, 0.25);
    // Two seconds make one whole turn, so the angle reads the same as before; the next half second
    // brings -180.
    EXPECT_FLOAT_EQ(icon.rotationDegrees(), -90.0f);
    Frames(icon, clock, 2, 0.25);
    EXPECT_FLOAT_EQ(icon.rotationDegrees(), -180.0f);
  }
  // Leaving the inner scope destroyed the icon, which must clear the static instance.
  EXPECT_EQ(SyncingIcon::instance(), nullptr);
}

}  // namespace
}  // namespace vestrel
