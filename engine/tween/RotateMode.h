#pragma once

namespace engine {

enum class RotateMode {
  // Each Euler angle moves straight from its start to its target, so 0 -> 180 passes 90 and
  // 0 -> 360 makes a full turn. Card flips rely on this.
  Literal,
  // Each Euler angle takes the shorter way round (350 -> 10 goes through 0); the tween still ends
  // on exactly the angles asked for. A half turn goes the positive way.
  Shortest,
};

}  // namespace engine
