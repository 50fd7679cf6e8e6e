/*
 * Keeps the turn's remaining seconds and derives from them what the views show. Update subtracts
 * time and then calls UpdateUI, which either fires TimeLimitExceeded at zero or refreshes shade,
 * fill and text. Run, Pause, Reset and Mirror change the running state, and Stop disables the
 * clock for good.
 */
#include "game/multiplayer/DuelTimer.h"

#include <algorithm>
#include <cmath>

namespace vestrel {

DuelTimer::DuelTimer(bool realtimeDuel, std::function<bool()> blockingActive, float almostOutOfTimeThreshold)
    : _realtimeDuel(realtimeDuel),
      _blockingActive(std::move(blockingActive)),
      _almostOutOfTimeThreshold(almostOutOfTimeThreshold) {
  s_instance = this;
  if (!_realtimeDuel) {
    return;
  }
  _timeLeft = TIME_PER_TURN;
  UpdateUI();
}

DuelTimer::DuelTimer(OtherSide, bool realtimeDuel, std::function<bool()> blockingActive)
    : _realtimeDuel(realtimeDuel), _blockingActive(std::move(blockingActive)), _almostOutOfTimeThreshold(10.0f) {
  if (!_realtimeDuel) {
    return;
  }
  _timeLeft = TIME_PER_TURN;
  UpdateUI();
}

DuelTimer::~DuelTimer() {
  // A later clock may have taken the slot, and its entry must stay.
  if (s_instance == this) {
    s_instance = nullptr;
  }
}

// The shade follows with the next redraw, not here.
void DuelTimer::Run() { _isRunning = true; }

void DuelTimer::Pause() {
  _isRunning = false;
  UpdateUI();
}

void DuelTimer::Reset() {
  _isRunning = false;
  _timeLeft = TIME_PER_TURN;
  UpdateUI();
}

void DuelTimer::Mirror(float timeLeft, bool counting) {
  if (_isStopped) return;
  // A figure outside 0 to 100 is brought to the nearer end, which keeps the fill between 0 and 1.
  _timeLeft = std::clamp(timeLeft, 0.0f, TIME_PER_TURN);
  _isRunning = counting;
  UpdateUI();
}

void DuelTimer::Stop() {
  if (_isStopped) {
    return;
  }
  _isRunning = false;
  // Set before the redraw, so stopping at zero seconds draws the clock instead of firing
  // TimeLimitExceeded.
  _isStopped = true;
  UpdateUI();
  _enabled = false;
}

void DuelTimer::UpdateUI() {
  if (!_realtimeDuel) {
    return;  // another mode: nothing listens and nothing is shown
  }
  if (_timeLeft <= 0.0f && !_isStopped) {
    _timeLeft = 0.0f;
    TimeLimitExceeded.Invoke();
    return;
  }
  // Pause wins over the time left; after it the smaller limit goes first, since with a threshold
  // of 10 a value of 9.5 is below both.
  if (!_isRunning || blockingActive()) {
    _shade = Shade::Pause;
  } else if (_timeLeft < _almostOutOfTimeThreshold) {
    _shade = Shade::AlmostOutOfTime;
  } else if (_timeLeft < HALF_MINUTE) {
    _shade = Shade::HalfMinuteLeft;
  } else {
    _shade = Shade::Normal;
  }
  _fillAmount = _timeLeft * _timePerTurnInverted;
  // Rounded up: 29.4 seconds reads 30 and fills 0.294 of the ring.
  _timeText = std::to_string(static_cast<int>(std::ceil(_timeLeft)));
}

void DuelTimer::Update(float unscaledDeltaSeconds) {
  if (!_enabled || !_realtimeDuel) {
    return;
  }
  if (_isRunning && !blockingActive() && unscaledDeltaSeconds > 0.0f) {
    _timeLeft -= unscaledDeltaSeconds;
  }
  UpdateUI();
}

}  // namespace vestrel
