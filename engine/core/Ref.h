#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a game object or component: reads as null from the moment the target is
// destroyed (not only once it is freed), so a kept pointer never dangles.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts like a pointer
  Ref(T* target) : _target(target), _liveness(target ? target->liveness() : nullptr) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return _liveness && _liveness->alive ? _target : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True when this reference was set to something that has since been destroyed.
  bool expired() const { return _liveness && !_liveness->alive; }
  void Reset() {
    _target = nullptr;
    _liveness.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  T* _target = nullptr;
  std::shared_ptr<const detail::Liveness> _liveness;
};

}  // namespace engine
