#include "game/login/LoginScreenAnimationResizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace vestrel {

void LoginScreenAnimationResizer::Update() {
  engine::GameObject* animation = _animation.get();
  engine::RectTransform* rect = animation != nullptr ? animation->rectTransform() : nullptr;
  if (rect == nullptr) return;
  // A rectangle stretched to the height: the size offset gives it that height as its width.
  rect->SetSizeDelta({rect->rect().height, 0.0f});
}

}  // namespace vestrel
