#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class PlayedVFXAnimation;

// A flame that flares and then sinks: once its effect plays and a short delay has passed, it loses
// height every frame until none is left (frame by frame: no wake of its own).
class SolarFlareFlame : public engine::Component {
public:
  static constexpr float DEFAULT_SCALE_SPEED = 1.5f;
  static constexpr float DEFAULT_SHRINK_DELAY = 0.3f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<SolarFlareFlame>(*this); }
  void Setup(PlayedVFXAnimation* vfxAnimation, float scaleSpeed = DEFAULT_SCALE_SPEED,
             float shrinkDelay = DEFAULT_SHRINK_DELAY);

protected:
  void Update() override;

private:
  engine::Ref<PlayedVFXAnimation> _vfxAnimation;
  double _playedAt = -1.0;
  float scaleSpeed = DEFAULT_SCALE_SPEED;
  float shrinkDelay = DEFAULT_SHRINK_DELAY;
};

}  // namespace vestrel
