#pragma once

#include "engine/core/Component.h"

namespace vestrel {

// A mark that spins while something loads (clockwise: the speed is negative), on game time.
class LoadingIcon : public engine::Component {
public:
  static constexpr float SPEED = -200.0f;  // degrees per second about the screen axis

protected:
  void Update() override;
};

}  // namespace vestrel
