#include "engine/core/Object.h"

namespace engine {

Object::Object() : _liveness(std::make_shared<detail::Liveness>()), _livenessView(_liveness) {}

// Whatever frees an object ends it for its references too, destroyed through Destroy or not.
Object::~Object() { _liveness->alive = false; }

}  // namespace engine
