#pragma once

namespace engine {

class UISystem;

// A component that places its own rect in the layout phase, before graphics lay out; parents
// are placed before their children.
class ILayoutController {
public:
  virtual ~ILayoutController() = default;
  virtual void ApplyLayout(const UISystem& ui) = 0;
};

}  // namespace engine
