#pragma once

#include <functional>
#include <string>

#include "engine/events/Callback.h"

namespace vestrel {

// The realtime duel's turn clock: 100 seconds of real time per own turn, counting only while the
// local player may act (running, and the input block down). Plain state that the ring and text
// views draw; the frame loop feeds it unscaled frame durations. One per battle scene.
class DuelTimer {
public:
  static constexpr float TIME_PER_TURN = 100.0f;
  static constexpr float HALF_MINUTE = 30.0f;

  // Which of the scene's four ring colours the clock shows.
  enum class Shade { Normal, HalfMinuteLeft, AlmostOutOfTime, Pause };

  // Outside a realtime duel the clock is hidden, stays at 0 and never counts or fires.
  // blockingActive: whether the scene's duel input block is up; none means never.
  DuelTimer(bool realtimeDuel, std::function<bool()> blockingActive, float almostOutOfTimeThreshold = 10.0f);
  // The other side's clock as this device shows it: counted and drawn like the scene's clock, but
  // never the scene's instance.
  struct OtherSide {};
  DuelTimer(OtherSide, bool realtimeDuel, std::function<bool()> blockingActive);
  ~DuelTimer();
  DuelTimer(const DuelTimer&) = delete;
  DuelTimer& operator=(const DuelTimer&) = delete;

  // The scene's clock, none when there is no battle scene.
  static DuelTimer* instance() { return s_instance; }
  static void ResetStatics() { s_instance = nullptr; }

  void Run();
  void Pause();
  // The local turn ended: stopped and full again.
  void Reset();
  // The duel is over: stopped for good and disabled; a second call does nothing.
  void Stop();
  // Redraws and checks for a used-up turn; fires TimeLimitExceeded each time it finds one until stopped.
  void UpdateUI();
  // One frame: counts down while allowed, then redraws. Does nothing while disabled.
  void Update(float unscaledDeltaSeconds);

  void SetEnabled(bool enabled) { _enabled = enabled && !_isStopped; }
  // The other side's clock: its time left and whether it counts, as its device last said.
  void Mirror(float timeLeft, bool counting);
  // Whether the clock is counting down right now.
  bool counting() const { return _enabled && _isRunning && !_isStopped && !blockingActive(); }

  bool blockingActive() const { return _blockingActive && _blockingActive(); }
  bool enabled() const { return _enabled; }
  bool canvasVisible() const { return _realtimeDuel; }
  bool isRunning() const { return _isRunning; }
  bool isStopped() const { return _isStopped; }
  float timeLeft() const { return _timeLeft; }
  // What the views show, as of the last redraw.
  float fillAmount() const { return _fillAmount; }
  const std::string& timeText() const { return _timeText; }
  Shade shade() const { return _shade; }

  engine::Callback<> TimeLimitExceeded;

private:
  static inline DuelTimer* s_instance = nullptr;

  bool _realtimeDuel;
  std::function<bool()> _blockingActive;
  float _almostOutOfTimeThreshold;
  float _timeLeft = 0.0f;
  bool _isRunning = false;
  bool _isStopped = false;
  bool _enabled = true;
  float _timePerTurnInverted = 1.0f / TIME_PER_TURN;
  float _fillAmount = 0.0f;
  std::string _timeText = "0";
  Shade _shade = Shade::Pause;
};

}  // namespace vestrel
