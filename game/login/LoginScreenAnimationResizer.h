#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vestrel {

// Keeps a login animation square: every frame its width follows its height.
class LoginScreenAnimationResizer : public engine::Component {
public:
  // The object whose rectangle is kept square.
  void Setup(engine::GameObject* animation) { _animation = animation; }

protected:
  void Update() override;

private:
  engine::Ref<engine::GameObject> _animation;
};

}  // namespace vestrel
