#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added listener, for removal.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

// A multi-listener event. Listeners are kept in the order they were added and may be tagged with
// an owner so that an owner can drop all of its listeners at once (typically in OnDisable).
//
// Dispatch works over the listeners present when it starts: a listener added during a dispatch is
// first called by the next one; a listener removed during a dispatch is not called any more, even
// later in the same dispatch. Listeners may raise the same event again (nested dispatch).
//
// Copying an event copies no listeners: listeners belong to the object they were added to.
template <class... Args>
class Event {
public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  ~Event() = default;

  EventToken Add(Function fn) { return Add(nullptr, std::move(fn)); }
  EventToken Add(const void* owner, Function fn) {
    if (!fn) return {};
    auto listener = std::make_unique<Listener>();
    listener->token = EventToken{++_nextId};
    listener->owner = owner;
    listener->fn = std::move(fn);
    const EventToken token = listener->token;
    _listeners.push_back(std::move(listener));
    return token;
  }

  // Removes one listener; returns whether it was there.
  bool Remove(EventToken token) {
    return RemoveWhere([&](const Listener& l) { return l.token == token; }) > 0;
  }
  // Removes every listener of this owner; returns how many.
  std::size_t Remove(const void* owner) {
    if (owner == nullptr) return 0;
    return RemoveWhere([&](const Listener& l) { return l.owner == owner; });
  }
  void Clear() {
    RemoveWhere([](const Listener&) { return true; });
  }

  std::size_t listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const auto& l) { return !l->removed; }));
  }
  bool empty() const { return listenerCount() == 0; }
  bool Contains(const void* owner) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const auto& l) { return !l->removed && l->owner == owner; });
  }

  template <class... CallArgs>
  void Invoke(CallArgs&&... args) {
    const std::size_t count = _listeners.size();
    // A throwing listener must not leave the event thinking it is still dispatching, or removed
    // listeners would never be erased.
    const DispatchScope scope(*this);
    for (std::size_t i = 0; i < count && i < _listeners.size(); ++i) {
      Listener* listener = _listeners[i].get();  // stable: listeners are boxed
      if (!listener->removed) listener->fn(args...);
    }
  }
  template <class... CallArgs>
  void operator()(CallArgs&&... args) {
    Invoke(std::forward<CallArgs>(args)...);
  }

private:
  struct Listener {
    EventToken token;
    const void* owner = nullptr;
    Function fn;
    bool removed = false;
  };

  struct DispatchScope {
    explicit DispatchScope(Event& e) : event(e) { ++event._dispatchDepth; }
    ~DispatchScope() {
      if (--event._dispatchDepth == 0 && event._pendingErase) event.Compact();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    Event& event;
  };

  template <class Pred>
  std::size_t RemoveWhere(Pred pred) {
    std::size_t removed = 0;
    for (auto& l : _listeners) {
      if (!l->removed && pred(*l)) {
        l->removed = true;
        ++removed;
      }
    }
    if (removed == 0) return 0;
    // While dispatching, the listener being called must stay alive; erase afterwards.
    if (_dispatchDepth > 0) {
      _pendingErase = true;
    } else {
      Compact();
    }
    return removed;
  }

  void Compact() {
    _pendingErase = false;
    std::erase_if(_listeners, [](const auto& l) { return l->removed; });
  }

  std::vector<std::unique_ptr<Listener>> _listeners;
  std::uint64_t _nextId = 0;
  int _dispatchDepth = 0;
  bool _pendingErase = false;
};

}  // namespace engine
