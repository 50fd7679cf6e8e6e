#include "engine/core/Object.h"

namespace engine {

const std::shared_ptr<const detail::Liveness>& Object::liveness() const {
  if (!_liveness) {
    _liveness = std::allocate_shared<detail::Liveness>(detail::RoutineFrameAllocator<detail::Liveness>());
    _liveness->alive = !_destroyed;
    _livenessView = _liveness;
  }
  return _livenessView;
}

// Whatever frees an object ends it for its references too, destroyed through Destroy or not.
Object::~Object() {
  if (_liveness) _liveness->alive = false;
}

}  // namespace engine
