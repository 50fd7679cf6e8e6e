#pragma once

#include "engine/core/Component.h"

namespace engine {

class UISystem;

// Lets components find their engine's UI system (UISystem::For): sits on a root of the
// persistent scene while the system lives.
class UISystemLink final : public Component {
public:
  UISystem* system() const { return _system; }
  void SetSystem(UISystem* system) { _system = system; }

private:
  UISystem* _system = nullptr;
};

}  // namespace engine
