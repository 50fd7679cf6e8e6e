#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/routines/Routine.h"
#include "engine/tween/LinkBehaviour.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenStatus.h"

namespace engine {

class GameObject;

namespace detail {
// Kept out of the template so the header needs no spdlog.
void WarnTweenInSequence(const char* what);
}  // namespace detail

// What Tween and Sequence handles share. A handle is weak: once its tween has finished or been
// killed every call does nothing (queries read as ended), so keeping one around is always safe.
// Setters return the handle for chaining.
template <class Self>
class TweenControls {
public:
  Self& SetDelay(double seconds) {
    if (auto state = Adjustable("SetDelay")) state->SetDelay(seconds);
    return self();
  }
  // loops: rounds to play, -1 for endless.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (auto state = Adjustable("SetLoops")) state->SetLoops(loops, type);
    return self();
  }
  // True: runs on real time, ignoring the time scale. Inside a sequence the sequence decides.
  Self& SetUpdate(bool unscaled) {
    if (auto state = _state.lock()) state->SetUnscaled(unscaled);
    return self();
  }
  // Ties the tween to an object: killed (not completed) when it is destroyed, and with the
  // pausing behaviours held while it is inactive. Move/Scale/Rotate link to their target already.
  Self& SetLink(GameObject* target, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    if (auto state = _state.lock()) state->SetLink(target, behaviour);
    return self();
  }
  // Fires once, when the end is reached (also through Kill(true)); never after a plain Kill.
  Self& OnComplete(std::function<void()> callback) {
    if (auto state = _state.lock()) state->SetOnComplete(std::move(callback));
    return self();
  }
  // Fires after every step that moved the tween.
  Self& OnUpdate(std::function<void()> callback) {
    if (auto state = _state.lock()) state->SetOnUpdate(std::move(callback));
    return self();
  }
  Self& Pause() {
    if (auto state = _state.lock()) state->SetPaused(true);
    return self();
  }
  Self& Play() {
    if (auto state = _state.lock()) state->SetPaused(false);
    return self();
  }

  // Stops the tween where it is; with complete, jumps to the end first and fires OnComplete.
  void Kill(bool complete = false) {
    if (auto state = _state.lock()) state->Kill(complete);
  }

  // Still there: neither finished nor killed (a destroyed linked object counts as killed).
  bool IsActive() const {
    const auto state = _state.lock();
    return state && !state->dead() && !state->complete() && state->LinkAlive();
  }
  // Active, and neither paused nor held by an inactive linked object.
  bool IsPlaying() const {
    const auto state = _state.lock();
    return IsActive() && !state->paused() && !state->HeldByLink();
  }
  // Reached its end (stays true after the tween is gone).
  bool IsComplete() const { return _status && _status->complete; }
  // Stopped before its end, by Kill or with its linked object.
  bool IsKilled() const { return _status && _status->killed; }

  // Delay and every round (TweenBase::ENDLESS for endless loops); 0 once gone.
  double Duration() const {
    const auto state = _state.lock();
    return state ? state->Span() : 0.0;
  }
  double Elapsed() const {
    const auto state = _state.lock();
    return state ? state->position() : 0.0;
  }

  // For a routine: `co_await tween.Completion();` (or simply `co_await tween;`) resumes once the
  // tween has ended, completed or killed, so a killed tween never leaves its waiter hanging.
  WaitUntil Completion() const {
    auto status = _status;
    auto ended = [status] { return !status || status->ended(); };
    return WaitUntil(ended);
  }

  explicit operator bool() const { return IsActive(); }

  // For the tween code itself (sequences adopting their items).
  std::shared_ptr<TweenBase> state() const { return _state.lock(); }

protected:
  TweenControls() = default;
  explicit TweenControls(const std::shared_ptr<TweenBase>& state)
      : _state(state), _status(state ? state->status() : nullptr) {}

  Self& self() { return static_cast<Self&>(*this); }

  // Timing is fixed once the tween sits in a sequence: the sequence has laid out its items.
  std::shared_ptr<TweenBase> Adjustable(const char* what) {
    auto state = _state.lock();
    if (state && state->parent()) {
      detail::WarnTweenInSequence(what);
      return nullptr;
    }
    return state;
  }

  std::weak_ptr<TweenBase> _state;
  std::shared_ptr<TweenStatus> _status;
};

}  // namespace engine
