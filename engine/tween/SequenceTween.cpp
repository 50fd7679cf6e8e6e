/*
 * Plays a timeline of child tweens and callbacks at any step length, forward or backward. Building
 * places items by start time and closes once the sequence starts. Render then splits a step twice:
 * the Walk methods cut it at round ends, and PlayLocal cuts each piece at item starts, ends and
 * nested events before the Process methods move children and fire callbacks. _loopIndex and _begun
 * carry the place in the timeline from one step to the next. Snapping repositions children without
 * firing this sequence's callbacks.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

// NaN would break the ordering by start, and an infinite time would leave the sequence without a
// reachable end.
bool ValidTime(double t) { return std::isfinite(t) && t >= 0.0; }

}  // namespace

// Playback derives rounds from _duration and walks _items by index, so neither may change once it
// has begun.
bool SequenceTween::CanBuild(const char* what) const {
  if (started() || dead()) {
    spdlog::error("Sequence: {} refused, the sequence has already started or was killed", what);
    return false;
  }
  return true;
}

bool SequenceTween::CanAdopt(const std::shared_ptr<TweenBase>& tween) const {
  if (!tween) {
    spdlog::error("Sequence: cannot add a tween that no longer exists");
    return false;
  }
  if (tween->dead() || tween->started()) {
    spdlog::error("Sequence: cannot add a tween that has already started, finished or been killed");
    return false;
  }
  if (tween->parent()) {
    spdlog::error("Sequence: the tween already belongs to a sequence");
    return false;
  }
  // Walking up the parents catches cycles: if B is inside A, adding A to B meets A as B's parent.
  // A cycle would make the timeline drive itself and keep its items alive forever.
  for (const TweenBase* holder = this; holder; holder = holder->parent()) {
    if (holder == tween.get()) {
      spdlog::error("Sequence: cannot add a sequence to itself or to one of its own items");
      return false;
    }
  }
  // An endless item has no end for the next Append to follow, so it is cut to one round.
  if (tween->endless()) {
    spdlog::warn("Sequence: an endless tween inside a sequence plays one round");
    tween->SetLoops(1, tween->loopType());
  }
  return true;
}

// Searching for the upper bound puts an item after those with the same start, which keeps ties in
// the order added. The length is read now and only ever grows: a 2 s tween appended first and a 3
// s one joined to it both start at 0, and the next Append starts at 3.
void SequenceTween::Add(Item item) {
  const auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                                   [](double start, const Item& other) { return start < other.start; });
  _lastStart = item.start;
  const double end = item.start + (item.tween ? item.tween->Span() : 0.0);
  _duration = std::max(_duration, end);
  if (item.tween) item.tween->SetParent(this);
  _items.insert(at, std::move(item));
}

bool SequenceTween::Append(const std::shared_ptr<TweenBase>& tween) {
  // CanAdopt runs last because it can change the tween's loops, which must not happen when
  // building is closed.
  if (!CanBuild("Append") || !CanAdopt(tween)) return false;
  Add({_duration, tween, {}});
  return true;
}

bool SequenceTween::Join(const std::shared_ptr<TweenBase>& tween) {
  if (!CanBuild("Join") || !CanAdopt(tween)) return false;
  Add({_lastStart, tween, {}});
  return true;
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenBase>& tween) {
  if (!ValidTime(at)) {
    spdlog::error("Sequence: Insert at {} refused", at);
    return false;
  }
  if (!CanBuild("Insert") || !CanAdopt(tween)) return false;
  Add({at, tween, {}});
  return true;
}

// A gap adds no item but counts as the last one for Join: after 2 s of content and a 1 s interval,
// Join starts at 2 and Append at 3.
bool SequenceTween::AppendInterval(double seconds) {
  if (!ValidTime(seconds)) {
    spdlog::error("Sequence: interval of {} s refused", seconds);
    return false;
  }
  if (!CanBuild("AppendInterval")) return false;
  _lastStart = _duration;
  _duration += seconds;
  return true;
}

bool SequenceTween::AppendCallback(std::function<void()> callback) {
  if (!CanBuild("AppendCallback")) return false;
  Add({_duration, nullptr, std::move(callback)});
  return true;
}

bool SequenceTween::InsertCallback(double at, std::function<void()> callback) {
  if (!ValidTime(at)) {
    spdlog::error("Sequence: InsertCallback at {} refused", at);
    return false;
  }
  if (!CanBuild("InsertCallback")) return false;
  Add({at, nullptr, std::move(callback)});
  return true;
}

void SequenceTween::Render(double from, double to) {
  // Rounds of no length would never move the walks forward, so they are played separately, once
  // the delay has passed.
  if (LoopDuration() <= 0.0) {
    if (to >= delay()) PlayZeroLengthRounds();
    return;
  }
  if (to >= from) {
    WalkForward(from, to);
  } else {
    WalkBackward(from, to);
  }
}

// The flag is set before playing so that the rounds run once, even if a callback leads back here.
// With Restart each round clears _begun and fires the callbacks again; with Yoyo _begun stays set
// and they fire in the first round only.
void SequenceTween::PlayZeroLengthRounds() {
  if (_zeroRoundsPlayed) return;
  _zeroRoundsPlayed = true;
  const int rounds = std::max(1, loops());
  for (int round = 0; round < rounds && !stopRequested(); ++round) {
    if (round > 0 && loopType() == LoopType::Restart) EnterLoop(round, true);
    PlayLocal(0.0, 0.0);
  }
}

// Positions include the delay, local times do not. With delay 1 and rounds of 2, a step from 0 to
// 4 plays local 0 to 2 of round 0, then 0 to 1 of round 1.
void SequenceTween::WalkForward(double from, double to) {
  if (to < delay()) return;
  const double round = LoopDuration();
  double pos = std::max(from, delay());
  while (!stopRequested()) {
    const LoopPoint point = LoopAt(pos, true);
    if (point.loop != _loopIndex) EnterLoop(point.loop, true);
    const double loopStart = delay() + static_cast<double>(point.loop) * round;
    double segmentEnd = std::min(to, loopStart + round);
    if (segmentEnd <= pos && pos < to) {
      // Rounding put pos a hair past its round's end: nudge it into the next round.
      pos = std::nextafter(pos, ENDLESS);
      continue;
    }
    PlayInRound(point.reversed, round, pos - loopStart, segmentEnd - loopStart);
    pos = segmentEnd;
    // The exit comes after playing so that a step landing exactly on the delay, with no length of
    // its own, still fires the callbacks at local 0.
    if (pos >= to) break;
  }
}

void SequenceTween::WalkBackward(double from, double to) {
  const double round = LoopDuration();
  const double lower = std::max(to, delay());
  double pos = from;
  while (!stopRequested() && pos > lower) {
    const LoopPoint point = LoopAt(pos, false);
    if (point.loop != _loopIndex) EnterLoop(point.loop, false);
    const double loopStart = delay() + static_cast<double>(point.loop) * round;
    const double segmentEnd = std::max(lower, loopStart);
    // At the very start of a round nothing is left to play backward in it; moving just below gets
    // the next pass into the round before, where otherwise pos would stay put.
    if (segmentEnd >= pos) {
      pos = std::nextafter(pos, -ENDLESS);
      continue;
    }
    PlayInRound(point.reversed, round, pos - loopStart, segmentEnd - loopStart);
    pos = segmentEnd;
  }
}

// In a reversed round of 2, travelling from 0.5 to 1.5 means local time 1.5 to 0.5, so a forward
// walk plays the items backward.
void SequenceTween::PlayInRound(bool reversed, double round, double ua, double ub) {
  if (reversed) {
    PlayLocal(round - ua, round - ub);
  } else {
    PlayLocal(ua, ub);
  }
}

// Only Restart jumps between the ends of the timeline and has to reposition the children. A Yoyo
// round begins where the last one ended, so it keeps both them and _begun. Entering a round
// backward sets _begun, since its start counts as already played.
void SequenceTween::EnterLoop(long long loop, bool forward) {
  if (loopType() == LoopType::Restart) {
    if (forward) {
      // Back to the start of the timeline, quietly: the new round fires its own callbacks.
      SnapChildren(0.0);
      _begun = false;
    } else {
      SnapChildren(LoopDuration());
      _begun = true;
    }
  }
  _loopIndex = loop;
}

void SequenceTween::PlayLocal(double ua, double ub) {
  if (ua < ub || (ua == ub && !_begun)) {
    double cur = ua;
    if (!_begun) {
      // Later steps leave out their starting point, so callbacks at the very start need this one
      // inclusive pass of no length.
      ProcessForward(cur, cur, true);
      _begun = true;
    }
    while (cur < ub && !stopRequested()) {
      // The boundary is looked up again on each step because moving the children changes their
      // next events. It lies strictly after cur, so the loop always advances.
      const double next = std::min(ub, NextBoundaryAfter(cur));
      ProcessForward(cur, next, false);
      cur = next;
    }
  } else if (ua > ub) {
    double cur = ua;
    while (cur > ub && !stopRequested()) {
      const double next = std::max(ub, PreviousBoundaryBefore(cur));
      ProcessBackward(cur, next);
      cur = next;
    }
  }
}

double SequenceTween::NextBoundaryAfter(double t) const {
  double best = ENDLESS;
  const auto consider = [&](double candidate) {
    if (candidate > t && candidate < best) best = candidate;
  };
  for (const auto& item : _items) {
    consider(item.start);
    if (!item.tween) continue;
    consider(item.start + item.tween->Span());
    // Events inside a child (a nested sequence's callbacks) cut the step too.
    if (item.tween->started() && !item.tween->dead()) {
      if (const auto event = item.tween->NextEventPosition()) consider(item.start + *event);
    }
  }
  return best;
}

double SequenceTween::PreviousBoundaryBefore(double t) const {
  double best = -ENDLESS;
  const auto consider = [&](double candidate) {
    if (candidate < t && candidate > best) best = candidate;
  };
  for (const auto& item : _items) {
    consider(item.start);
    if (item.tween) consider(item.start + item.tween->Span());
  }
  return best;
}

// Fires callbacks in (previous, at], or from previous itself when inclusive, so adjoining steps
// never fire one twice. Children run in start order, so where two write the same value the later
// start wins.
void SequenceTween::ProcessForward(double previous, double at, bool inclusive) {
  // By index: a callback may not add items (building is closed), but keep it robust anyway.
  for (size_t i = 0; i < _items.size() && !stopRequested(); ++i) {
    const Item& item = _items[i];
    if (!item.tween) {
      const double c = item.start;
      const bool reached = inclusive ? c >= previous : c > previous;
      if (reached && c <= at && item.callback) {
        // The copy keeps the function alive while it runs, whatever it does to the sequence.
        const auto callback = item.callback;
        callback();
      }
      continue;
    }
    const auto child = item.tween;
    if (child->dead()) continue;
    // A child not reached yet is left alone, so it does not start early.
    if (at < item.start && !child->started()) continue;
    // A child with start 2 and span 1 goes to 0.5 at local 2.5, and stays at 1 from local 3 on.
    child->Goto(std::clamp(at - item.start, 0.0, child->Span()));
  }
}

// The mirror of ProcessForward: latest item first, callbacks in [at, previous). The open ends
// differ so that a Yoyo turn fires a callback lying on the turning point once, not once per
// direction.
void SequenceTween::ProcessBackward(double previous, double at) {
  for (size_t n = _items.size(); n > 0 && !stopRequested(); --n) {
    const Item& item = _items[n - 1];
    if (!item.tween) {
      const double c = item.start;
      if (c >= at && c < previous && item.callback) {
        const auto callback = item.callback;
        callback();
      }
      continue;
    }
    const auto child = item.tween;
    if (child->dead() || !child->started()) continue;
    child->Goto(std::clamp(at - item.start, 0.0, child->Span()));
  }
}

void SequenceTween::SnapChildren(double local) {
  // Items not reached yet go back to their start, latest first so the earliest start wins; the
  // rest are set in time order so the latest one writing a value wins, as in playback.
  for (size_t n = _items.size(); n > 0; --n) {
    const Item& item = _items[n - 1];
    if (item.tween && item.start > local) item.tween->Snap(0.0);
  }
  for (const auto& item : _items) {
    if (item.tween && item.start <= local) item.tween->Snap(std::clamp(local - item.start, 0.0, item.tween->Span()));
  }
}

// Jumping to the delay or earlier resets the flags, so playing on fires the start callbacks again.
// Jumping further marks the start as played, and the callbacks skipped over stay silent.
void SequenceTween::SnapTo(double t) {
  if (t <= delay()) {
    SnapChildren(0.0);
    _loopIndex = 0;
    _begun = false;
    _zeroRoundsPlayed = false;
    return;
  }
  const double round = LoopDuration();
  const LoopPoint point = LoopAt(t, true);
  _loopIndex = point.loop;
  SnapChildren(point.reversed ? round - point.local : point.local);
  _begun = true;
  _zeroRoundsPlayed = true;
}

void SequenceTween::OnKilled() {
  // Items go with their sequence; those that had not finished count as killed.
  for (const auto& item : _items) {
    if (item.tween) item.tween->Kill(false);
  }
}

// Gives the next position, delay included, where this sequence needs a step to stop.
// NextBoundaryAfter in a parent uses it, so that callbacks in nested sequences keep their place in
// time.
std::optional<double> SequenceTween::NextEventPosition() const {
  if (dead() || endless()) return std::nullopt;
  const double span = Span();
  if (position() >= span) return std::nullopt;
  const double round = LoopDuration();
  if (round <= 0.0) return span;

  // During the delay u is -1, below every local time, so an item at local 0 still counts: with
  // delay 1 and a callback at 0, the answer at position 0.5 is 1.
  const bool waiting = position() < delay();
  const LoopPoint point = LoopAt(std::max(position(), delay()), true);
  const double loopStart = delay() + static_cast<double>(point.loop) * round;
  // Local time as travelled in this round (a reversed round runs from its end).
  const double u = waiting ? -1.0 : point.local;
  double best = std::min(span, loopStart + round);
  const auto consider = [&](double travelled) {
    if (travelled > u) best = std::min(best, loopStart + travelled);
  };
  for (const auto& item : _items) {
    if (item.tween && item.tween->dead()) continue;
    if (!point.reversed) {
      if (!item.tween) {
        consider(item.start);
      } else if (item.tween->started()) {
        if (const auto event = item.tween->NextEventPosition()) consider(item.start + *event);
      } else {
        consider(item.start + item.tween->Span());
      }
    } else {
      // Start times are mirrored here: in a round of 3, an item starting at 1 is met after 2.
      consider(round - item.start);
    }
  }
  // Rounding can leave best no further than the current position, and such an event would not move
  // the caller on.
  if (best <= position()) return std::nullopt;
  return best;
}

}  // namespace engine
