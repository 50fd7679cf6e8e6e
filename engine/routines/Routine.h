#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/routines/RoutineFramePool.h"
#include "engine/routines/RoutineState.h"

namespace engine {

// ---- Waits a routine can co_await ----------------------------------------------------------
// Every wait suspends at least until the next frame's routine step (EndOfFrame: until the end of
// the current frame). A child routine runs its first step at once.

// Resume in the next frame's routine step.
struct NextFrame {};
// Resume after this frame has been rendered, before deferred destroys.
struct EndOfFrame {};
// Scaled seconds: resumes in the first frame where the scaled time elapsed >= seconds.
// Never ends while the time scale is 0. Negative or NaN durations count as 0.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
};
// Real seconds, ignoring the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
};
namespace detail {
// gcc 12 destroys a lambda written as a temporary inside a co_await's operand twice once the wait
// ends: a capture that owns something (a shared_ptr, a string, a Ref) is released twice, and what
// it shared is freed while the routine still uses it. Captures that need no destroying (this,
// pointers, numbers) are safe; any other predicate is named before the co_await:
//     auto answered = [answer] { return answer->has_value(); };
//     co_await engine::WaitUntil(answered);
template <class P>
concept SafeWaitPredicate = std::is_invocable_r_v<bool, P&> &&
                            (std::is_lvalue_reference_v<P> || std::is_trivially_destructible_v<std::remove_cvref_t<P>> ||
                             std::is_same_v<std::remove_cvref_t<P>, std::function<bool()>>);
}  // namespace detail

// Resumes in the first routine step (from the next frame on) where the predicate holds.
struct WaitUntil {
  template <class P>
    requires detail::SafeWaitPredicate<P>
  explicit WaitUntil(P&& p) : predicate(std::forward<P>(p)) {}
  std::function<bool()> predicate;
};
// Resumes in the first routine step (from the next frame on) where the predicate is false.
struct WaitWhile {
  template <class P>
    requires detail::SafeWaitPredicate<P>
  explicit WaitWhile(P&& p) : predicate(std::forward<P>(p)) {}
  std::function<bool()> predicate;
};

// Extension point: any other type becomes awaitable in a routine when a function
//     AsRoutineWait(T&)
// returning one of the waits above can be found for it by argument-dependent lookup (declare it in
// T's namespace). For example, a tween library may declare
//     engine::WaitUntil AsRoutineWait(Tween& t);
// so that `co_await tween;` waits until the tween has finished.
template <class T>
concept RoutineWaitable = requires(T& value) { AsRoutineWait(value); };

// A resumable routine: a C++20 coroutine that the engine advances frame by frame.
//
// Routines are lazy: creating one runs nothing; it starts when handed to Component::StartRoutine
// (or co_awaited by another routine), and its first step then runs at once, up to its first wait.
//
// Write routines as member functions or free functions that take their parameters by value. A
// capturing lambda must not be a routine: the lambda object (and its captures) dies before the
// routine's frame does.
struct RoutineChildAwaiter;

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the parent awaiting this routine, if any
    std::exception_ptr exception;

    // Frames come from the routines' own pool: they are many and short-lived.
    static void* operator new(std::size_t size) { return detail::RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::RoutineFramePool::Free(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame) { return {detail::WaitKind::NextFrame, 0.0, {}}; }
    WaitAwaiter await_transform(EndOfFrame) { return {detail::WaitKind::EndOfFrame, 0.0, {}}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {detail::WaitKind::ScaledSeconds, w.seconds, {}}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {detail::WaitKind::RealSeconds, w.seconds, {}}; }
    WaitAwaiter await_transform(WaitUntil w) { return {detail::WaitKind::Until, 0.0, std::move(w.predicate)}; }
    WaitAwaiter await_transform(WaitWhile w) { return {detail::WaitKind::While, 0.0, std::move(w.predicate)}; }
    RoutineChildAwaiter await_transform(Routine&& child);
    RoutineChildAwaiter await_transform(Routine& child);
    template <RoutineWaitable T>
    auto await_transform(T&& value) {
      return await_transform(AsRoutineWait(value));
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(_handle); }
  explicit operator bool() const { return valid(); }
  bool done() const { return _handle && _handle.done(); }

private:
  friend class RoutineRunner;
  friend struct RoutineChildAwaiter;
  explicit Routine(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) std::exchange(_handle, {}).destroy();
  }
  Handle _handle;
};

// Awaiting a child starts it at once; the parent resumes in the frame the child finishes.
// An exception that ends the child is rethrown in the parent at the co_await.
struct RoutineChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
  void await_resume();
};

inline RoutineChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return {std::move(child)}; }
// Awaiting a named routine consumes it, as awaiting a temporary does.
inline RoutineChildAwaiter Routine::promise_type::await_transform(Routine& child) { return {std::move(child)}; }

}  // namespace engine
