#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine {

// A timeline of tweens and callbacks. Children are driven only through the sequence, and a step
// is cut at every child end and callback time on the way, so callbacks fire in time order and
// see every earlier tween at its end value however long the step is.
class SequenceTween final : public TweenBase {
public:
  SequenceTween() = default;

  // Each returns false (logged) when the tween cannot join: already started, already in a
  // sequence, killed, this sequence itself or one holding it, or this sequence already running.
  bool Append(const std::shared_ptr<TweenBase>& tween);
  // Starts together with the item added last.
  bool Join(const std::shared_ptr<TweenBase>& tween);
  bool Insert(double at, const std::shared_ptr<TweenBase>& tween);
  bool AppendInterval(double seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(double at, std::function<void()> callback);

  double LoopDuration() const override { return _duration; }
  std::optional<double> NextEventPosition() const override;

protected:
  void Render(double from, double to) override;
  void SnapTo(double t) override;
  void OnKilled() override;

private:
  struct Item {
    double start = 0.0;
    std::shared_ptr<TweenBase> tween;  // null for a callback
    std::function<void()> callback;
  };

  bool CanBuild(const char* what) const;
  bool CanAdopt(const std::shared_ptr<TweenBase>& tween) const;
  void Add(Item item);
  void WalkForward(double from, double to);
  void WalkBackward(double from, double to);
  void PlayZeroLengthRounds();
  void EnterLoop(long long loop, bool forward);
  // Plays local time (inside one round) from ua to ub, in either direction.
  void PlayLocal(double ua, double ub);
  // The same for a round given as played: a reversed (yoyo) round runs its local time mirrored.
  void PlayInRound(bool reversed, double round, double ua, double ub);
  double NextBoundaryAfter(double t) const;
  double PreviousBoundaryBefore(double t) const;
  void ProcessForward(double previous, double at, bool inclusive);
  void ProcessBackward(double previous, double at);
  void SnapChildren(double local);

  std::vector<Item> _items;  // ordered by start, then by when they were added
  double _duration = 0.0;
  double _lastStart = 0.0;
  long long _loopIndex = 0;
  // Callbacks at the very start of the round have fired.
  bool _begun = false;
  bool _zeroRoundsPlayed = false;
};

}  // namespace engine
