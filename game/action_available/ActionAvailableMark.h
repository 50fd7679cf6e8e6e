#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace vestrel {

// Tags the picture object of an action-available mark (the small red dot); the handler that owns
// the mark shows or hides this object.
class ActionAvailableMark : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableMark>(*this); }
};

}  // namespace vestrel
