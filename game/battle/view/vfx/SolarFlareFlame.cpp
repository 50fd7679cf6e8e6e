/*
 * Sinks a flame by lowering its y scale. OnPlay records the start time, and Update does nothing
 * until shrinkDelay has passed since then.
 */
#include "game/battle/view/vfx/SolarFlareFlame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/view/vfx/PlayedVFXAnimation.h"

namespace vestrel {

void SolarFlareFlame::Setup(PlayedVFXAnimation* vfxAnimation, float speed, float delay) {
  _vfxAnimation = vfxAnimation;
  scaleSpeed = speed;
  shrinkDelay = delay;
  if (vfxAnimation == nullptr) return;
  engine::Ref<SolarFlareFlame> self(this);
  vfxAnimation->OnPlay = [self](CardController*) {
    if (SolarFlareFlame* flame = self.get()) flame->_playedAt = flame->time().time();
  };
}

void SolarFlareFlame::Update() {
  if (_playedAt < 0.0 || time().time() - _playedAt < shrinkDelay) return;
  engine::Transform& own = gameObject().transform();
  // Scaled by frame time, so the speed is height per second: at 1.5, a flame of height 1 is gone
  // in about 0.67 s. The floor of 0 keeps it from turning upside down.
  const float y = std::max(own.localScale().y - scaleSpeed * static_cast<float>(time().deltaTime()), 0.0f);
  own.SetLocalScale({1.0f, y, 1.0f});
}

}  // namespace vestrel
