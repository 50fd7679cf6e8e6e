/*
 * Listens for its effect's OnPlay and mirrors itself vertically, by a y scale of -1, when the
 * acting side is not the player.
 */
#include "game/battle/view/vfx/ReforgeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/vfx/PlayedVFXAnimation.h"

namespace vestrel {

void ReforgeAnimation::Setup(PlayedVFXAnimation* vfxAnimation) {
  _vfxAnimation = vfxAnimation;
  if (vfxAnimation == nullptr) return;
  // The listener holds a weak reference, as the effect may outlive this component.
  engine::Ref<ReforgeAnimation> self(this);
  vfxAnimation->OnPlay = [self](CardController* cardController) {
    ReforgeAnimation* reforge = self.get();
    // Played without a side (no skill behind it) it stays as drawn.
    if (reforge == nullptr || cardController == nullptr || cardController->isPlayer()) return;
    reforge->gameObject().transform().SetLocalScale({1.0f, -1.0f, 1.0f});
  };
}

}  // namespace vestrel
