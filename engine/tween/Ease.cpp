/*
 * Turns linear progress into eased progress through tweeny's easing functions, and maps eases to
 * their asset names and back. EaseValue settles both ends itself and passes only progress strictly
 * between 0 and 1 to Shape. One table serves both name lookups, so the two directions cannot
 * disagree.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <utility>

#include <tweeny/easing.h>

namespace engine {

namespace {

using E = tweeny::easing;

// A new ease needs an entry here, a larger array size and a case in Shape. Without the entry
// EaseName would report it as "Linear", and an asset saved under that name would read back as the
// wrong ease.
constexpr std::array<std::pair<Ease, std::string_view>, 31> NAMES{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

// Running each easing from 0 to 1 makes its output the eased progress itself, which a caller can
// scale to any range: at p = 0.5 InQuad gives 0.25 and OutQuad 0.75. The switch has no default, so
// compilers can warn about an enumerator left out; a value that matches no case falls through to
// the return below and behaves as linear.
float Shape(Ease ease, float p) {
  switch (ease) {
    case Ease::Linear: return E::linear.run(p, 0.f, 1.f);
    case Ease::InSine: return E::sinusoidalIn.run(p, 0.f, 1.f);
    case Ease::OutSine: return E::sinusoidalOut.run(p, 0.f, 1.f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(p, 0.f, 1.f);
    case Ease::InQuad: return E::quadraticIn.run(p, 0.f, 1.f);
    case Ease::OutQuad: return E::quadraticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuad: return E::quadraticInOut.run(p, 0.f, 1.f);
    case Ease::InCubic: return E::cubicIn.run(p, 0.f, 1.f);
    case Ease::OutCubic: return E::cubicOut.run(p, 0.f, 1.f);
    case Ease::InOutCubic: return E::cubicInOut.run(p, 0.f, 1.f);
    case Ease::InQuart: return E::quarticIn.run(p, 0.f, 1.f);
    case Ease::OutQuart: return E::quarticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuart: return E::quarticInOut.run(p, 0.f, 1.f);
    case Ease::InQuint: return E::quinticIn.run(p, 0.f, 1.f);
    case Ease::OutQuint: return E::quinticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuint: return E::quinticInOut.run(p, 0.f, 1.f);
    case Ease::InExpo: return E::exponentialIn.run(p, 0.f, 1.f);
    case Ease::OutExpo: return E::exponentialOut.run(p, 0.f, 1.f);
    case Ease::InOutExpo: return E::exponentialInOut.run(p, 0.f, 1.f);
    case Ease::InCirc: return E::circularIn.run(p, 0.f, 1.f);
    case Ease::OutCirc: return E::circularOut.run(p, 0.f, 1.f);
    case Ease::InOutCirc: return E::circularInOut.run(p, 0.f, 1.f);
    case Ease::InBack: return E::backIn.run(p, 0.f, 1.f);
    case Ease::OutBack: return E::backOut.run(p, 0.f, 1.f);
    case Ease::InOutBack: return E::backInOut.run(p, 0.f, 1.f);
    case Ease::InElastic: return E::elasticIn.run(p, 0.f, 1.f);
    case Ease::OutElastic: return E::elasticOut.run(p, 0.f, 1.f);
    case Ease::InOutElastic: return E::elasticInOut.run(p, 0.f, 1.f);
    case Ease::InBounce: return E::bounceIn.run(p, 0.f, 1.f);
    case Ease::OutBounce: return E::bounceOut.run(p, 0.f, 1.f);
    case Ease::InOutBounce: return E::bounceInOut.run(p, 0.f, 1.f);
  }
  return p;
}

}  // namespace

// The first test is written as a negation so that a NaN p also gives 0 instead of spreading into
// the tweened value.
float EaseValue(Ease ease, float p) {
  // The exponential forms only approach their ends (2^-10 off) and the circular ones turn NaN
  // outside [0, 1]; pinning both ends means a finished tween sits exactly on its target.
  if (!(p > 0.f)) return 0.f;
  // Overshoot past the end is cut here too, so p = 1.2 gives 1 for back and elastic eases as well.
  if (p >= 1.f) return 1.f;
  return Shape(ease, p);
}

// The views point at string literals and stay valid for the whole run. An ease not in the table
// gets "Linear" rather than an empty name.
std::string_view EaseName(Ease ease) {
  for (const auto& [value, name] : NAMES) {
    if (value == ease) return name;
  }
  return "Linear";
}

// The match is exact and case-sensitive: "OutQuad" is found, "outquad" gives none. Choosing a
// fallback is left to the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
  const auto found = std::find_if(NAMES.begin(), NAMES.end(), [&](const auto& entry) { return entry.second == name; });
  if (found == NAMES.end()) return std::nullopt;
  return found->first;
}

}  // namespace engine
