#pragma once

#include "engine/math/Color.h"

namespace engine {

// The tints a control puts on its target graphic in each state.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // real seconds; 0 switches at once

  bool operator==(const ColorBlock&) const = default;
};

}  // namespace engine
