#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Standard easing shapes. Back eases overshoot by 1.70158; elastic and bounce follow the usual
// Penner forms.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses when nobody chose an ease.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for linear progress p. p is clamped to [0, 1]; the result is exactly 0 at 0 and
// exactly 1 at 1 for every ease, and may leave [0, 1] in between (back, elastic).
float EaseValue(Ease ease, float p);

// Name as written in assets ("OutQuad"), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
