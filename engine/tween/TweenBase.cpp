/*
 * Moves a tween along one clamped position and turns that position into rounds, callbacks and a
 * final status. Goto and Snap both ask MayMove first, then hand the position to the subclass
 * through Render or SnapTo; Snap fires no callbacks. A Kill arriving while Goto is running is only
 * recorded, and is carried out once the outermost Goto has finished its step.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/routines/RoutineFramePool.h"

namespace engine {

TweenBase::TweenBase()
    : _status(std::allocate_shared<TweenStatus>(detail::RoutineFrameAllocator<TweenStatus>())) {}

void TweenBase::SetDelay(double seconds) { _delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0; }

void TweenBase::SetLoops(int loops, LoopType type) {
  _loops = loops < 0 ? -1 : std::max(1, loops);
  _loopType = type;
}

double TweenBase::Span() const {
  const double round = std::max(0.0, LoopDuration());
  if (endless()) return ENDLESS;
  // An endless count with a zero-length round plays once, so the span is just the delay.
  return _delay + round * (_loops < 0 ? 1 : _loops);
}

TweenBase::LoopPoint TweenBase::LoopAt(double t, bool forward) const {
  LoopPoint point;
  const double round = LoopDuration();
  const long long lastLoop = _loops < 0 ? -1 : _loops - 1;
  const double u = std::max(0.0, t - _delay);
  if (round <= 0.0) {
    point.loop = std::max(0LL, lastLoop);
    point.local = 0.0;
  } else {
    // With delay 0, round 2 and t 4, forward gives round 2 at local 0, backward gives round 1 at
    // local 2.
    double k = forward ? std::floor(u / round) : std::ceil(u / round) - 1.0;
    k = std::max(0.0, k);
    if (lastLoop >= 0) k = std::min(k, static_cast<double>(lastLoop));
    point.loop = static_cast<long long>(k);
    point.local = std::clamp(u - k * round, 0.0, round);
  }
  point.reversed = _loopType == LoopType::Yoyo && (point.loop % 2) == 1;
  return point;
}

void TweenBase::Goto(double t) {
  if (!MayMove(t)) return;
  const double span = Span();
  t = std::clamp(t, 0.0, span);
  // The first move must render even at position 0, which is where _position already stands.
  if (_started && t == _position) return;

  const double from = _position;
  _position = t;
  _started = true;
  ++_gotoDepth;
  Render(from, t);
  if (!stopRequested() && _onUpdate) {
    const auto callback = _onUpdate;  // the callback may replace itself
    callback();
  }
  const bool atEnd = t >= span;
  if (atEnd) {
    if (!_completeFired && !stopRequested() && !_dead) {
      _completeFired = true;
      // Set before the callback, so a handle queried inside it already reads as complete.
      _status->complete = true;
      if (_onComplete) {
        const auto callback = _onComplete;
        callback();
      }
    }
  } else if (_completeFired) {
    // Played back from its end (a restarted or yoyoing sequence): it may complete again.
    _completeFired = false;
    _status->complete = false;
  }
  --_gotoDepth;
  // Nested calls leave a requested kill to the outermost Goto, after its rendering and callbacks
  // are done.
  if (_gotoDepth == 0 && _killRequested) FinishDeferredKill();
}

void TweenBase::Snap(double t) {
  if (!MayMove(t)) return;
  const double span = Span();
  t = std::clamp(t, 0.0, span);
  _position = t;
  if (t > 0.0) _started = true;
  SnapTo(t);
  // A zero-length tween snapped to 0 before its first move stays incomplete, so a later Goto can
  // still fire OnComplete.
  _completeFired = t >= span && _started;
  _status->complete = _completeFired;
}

void TweenBase::Kill(bool complete) {
  if (_dead) return;
  if (_gotoDepth > 0) {
    // Called from one of our own callbacks: finish the step in hand first.
    _killRequested = true;
    // One completing request wins over plain ones, whatever their order.
    _completeOnKill = _completeOnKill || complete;
    return;
  }
  if (complete && !_completeFired) {
    // Goto needs a finite end: with delay 0, round 2 and position 5, _loops becomes 3 and the span
    // 6.
    if (endless()) {
      // Ends the round it is in.
      _loops = static_cast<int>(std::min<long long>(LoopAt(_position, false).loop + 1, 1 << 30));
    }
    Goto(Span());
    if (_dead) return;
  }
  _dead = true;
  if (!_status->complete) _status->killed = true;
  OnKilled();
}

bool TweenBase::MayMove(double t) {
  if (_dead || std::isnan(t)) return false;
  if (!LinkAlive()) {
    MarkDeadByLink();
    return false;
  }
  return true;
}

void TweenBase::MarkDeadByLink() {
  // Its object is gone: stop without touching it, and without completing.
  _dead = true;
  _status->killed = true;
  OnKilled();
}

bool TweenBase::HeldByLink() const {
  if (!_linked || _linkBehaviour == LinkBehaviour::KillOnDestroy) return false;
  const GameObject* target = _link.get();
  return target && !target->activeInHierarchy();
}

void TweenBase::SetLink(GameObject* target, LinkBehaviour behaviour) {
  _link = target;
  _linked = target != nullptr;
  _linkBehaviour = behaviour;
  _linkWasInactive = false;
}

void TweenBase::FinishDeferredKill() {
  const bool complete = _completeOnKill;
  // Cleared first because Kill(true) may run Goto again, which would otherwise find the old
  // request when it ends.
  _killRequested = false;
  _completeOnKill = false;
  Kill(complete);
}

std::optional<double> TweenBase::NextEventPosition() const {
  if (_dead || endless()) return std::nullopt;
  const double span = Span();
  if (_position < span) return span;
  return std::nullopt;
}

}  // namespace engine
