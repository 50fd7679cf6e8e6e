#pragma once

#include <memory>

namespace engine {

namespace detail {
// Shared between an object and the weak references to it; outlives the object.
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Base of everything that lives in a scene (game objects and components): it can be destroyed,
// and weak references (Ref) see that at once.
class Object {
public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // True from the moment Destroy is called, although the object is freed only at the end of the frame.
  bool IsDestroyed() const { return !_liveness->alive; }

  const std::shared_ptr<const detail::Liveness>& liveness() const { return _livenessView; }

protected:
  Object();
  // A copy is a new object: its own identity, alive, with no references to it yet.
  Object(const Object&) : Object() {}
  void MarkDestroyed() { _liveness->alive = false; }

private:
  std::shared_ptr<detail::Liveness> _liveness;
  std::shared_ptr<const detail::Liveness> _livenessView;
};

}  // namespace engine
