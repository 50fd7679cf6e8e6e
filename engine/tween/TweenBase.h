#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/tween/LinkBehaviour.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenStatus.h"

namespace engine {

class GameObject;

// Shared timeline of tweens and sequences. A tween's position is the time since it was started,
// delay included, in the seconds of its update group; everything it shows is a function of that
// position, so one long step lands in the same place as many short ones.
class TweenBase {
public:
  static constexpr double ENDLESS = std::numeric_limits<double>::infinity();

  TweenBase();
  virtual ~TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;

  // --- settings (meant before the tween starts; later changes take effect from then on) ---
  void SetDelay(double seconds);
  // loops: rounds to play, -1 for endless; 0 reads as 1.
  void SetLoops(int loops, LoopType type);
  void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
  void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
  void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
  void SetPaused(bool paused) { _paused = paused; }

  double delay() const { return _delay; }
  int loops() const { return _loops; }
  LoopType loopType() const { return _loopType; }
  bool unscaled() const { return _unscaled; }
  bool paused() const { return _paused; }
  // Endless loops of something with no length would never end: those play once.
  bool endless() const { return _loops < 0 && LoopDuration() > 0.0; }

  // Length of one round, delay not included.
  virtual double LoopDuration() const = 0;
  // Delay plus every round; ENDLESS for endless loops.
  double Span() const;
  double position() const { return _position; }
  // Has been moved at least once; its start values are taken.
  bool started() const { return _started; }
  bool complete() const { return _status->complete; }
  // Finished with for good (killed, with or without completing); nothing moves it any more.
  bool dead() const { return _dead; }
  const std::shared_ptr<TweenStatus>& status() const { return _status; }

  // Owning sequence, if this tween was put in one.
  const TweenBase* parent() const { return _parent; }
  void SetParent(const TweenBase* parent) { _parent = parent; }

  // Moves to position t (clamped to [0, Span()]), showing everything that lies on the way.
  // Fires OnUpdate, then OnComplete when the end is reached.
  void Goto(double t);
  // Puts the tween at position t without firing anything (restarts, re-activation).
  void Snap(double t);
  // Stops the tween for good. With complete, it first jumps to its end (an endless tween to the
  // end of the round it is in) and fires OnComplete. Safe to call from the tween's own callbacks.
  void Kill(bool complete);

  // Position of the next thing worth waking for (an end, a sequence callback), or none.
  virtual std::optional<double> NextEventPosition() const;

  // The object this tween animates or belongs to; null unlinks. Checked before anything is
  // written, so a destroyed object is never touched.
  void SetLink(GameObject* target, LinkBehaviour behaviour);
  GameObject* linkTarget() const { return _link.get(); }
  LinkBehaviour linkBehaviour() const { return _linkBehaviour; }
  bool LinkAlive() const { return !_linked || _link.get() != nullptr; }
  // Held because its linked object is inactive and it was asked to wait for it.
  bool HeldByLink() const;

protected:
  // Shows the move from position `from` to `to` (both already clamped).
  virtual void Render(double from, double to) = 0;
  virtual void SnapTo(double t) = 0;
  // After a kill: a sequence ends its items too.
  virtual void OnKilled() {}
  // Round index and time inside that round for a position past the delay; at a boundary between
  // rounds, `forward` picks the round that starts there, otherwise the one that ends there.
  struct LoopPoint {
    long long loop = 0;
    double local = 0.0;
    bool reversed = false;  // a yoyo round played backwards
  };
  LoopPoint LoopAt(double t, bool forward) const;
  // A callback of this tween killed it: stop walking. (A kill that completes lets the step run
  // to its end first, so nothing on the way is skipped.)
  bool stopRequested() const { return _dead || (_killRequested && !_completeOnKill); }

private:
  friend class Tweens;
  void FinishDeferredKill();
  void MarkDeadByLink();
  // Nothing moves a dead tween or to a NaN position; one whose linked object is gone dies here.
  bool MayMove(double t);

  double _delay = 0.0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  bool _unscaled = false;
  bool _paused = false;
  double _position = 0.0;
  bool _started = false;
  bool _completeFired = false;
  bool _dead = false;
  int _gotoDepth = 0;
  bool _killRequested = false;
  bool _completeOnKill = false;
  const TweenBase* _parent = nullptr;
  std::function<void()> _onComplete;
  std::function<void()> _onUpdate;
  Ref<GameObject> _link;
  bool _linked = false;
  LinkBehaviour _linkBehaviour = LinkBehaviour::KillOnDestroy;
  // Runner book-keeping: the frame it was made in (it first moves in the next one), and whether
  // its linked object was inactive when last seen.
  long long _createdFrame = -1;
  bool _linkWasInactive = false;
  std::shared_ptr<TweenStatus> _status;
};

}  // namespace engine
