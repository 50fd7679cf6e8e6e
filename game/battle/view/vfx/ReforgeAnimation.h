#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class PlayedVFXAnimation;

// The reforge's sweep, turned upside down when the opponent plays it, so it runs across the
// opponent's half of the board.
class ReforgeAnimation : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ReforgeAnimation>(*this); }
  void Setup(PlayedVFXAnimation* vfxAnimation);

private:
  engine::Ref<PlayedVFXAnimation> _vfxAnimation;
};

}  // namespace vestrel
