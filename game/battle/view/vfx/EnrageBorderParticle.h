#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
}  // namespace engine

namespace vestrel {

// The enraged creature's border, wiped in over a second as it appears.
class EnrageBorderParticle : public engine::Component {
public:
  static constexpr const char* WIPE = "_Wipe";
  static constexpr float WIPE_DURATION = 1.0f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<EnrageBorderParticle>(*this); }
  // The graphic whose wipe material is animated (a copy of its own, so other borders keep theirs).
  void Setup(engine::Graphic* psRenderer);
  float wipe() const;

protected:
  void Start() override;
  void Update() override;

private:
  engine::Ref<engine::Graphic> _psRenderer;
  double _startedAt = -1.0;
};

}  // namespace vestrel
