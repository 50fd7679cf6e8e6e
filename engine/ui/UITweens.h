#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Tween shortcuts for UI values, on the engine's tween runner. Each tween is linked to the
// object of what it animates (it dies with it) and stops writing if the component goes first.
//   UITweens::Fade(*text, 0.0f, 0.3).SetUpdate(true);
class UITweens {
public:
  // The graphic's colour alpha (an Image's or a Text's).
  static Tween Fade(Graphic& graphic, float to, double duration);
  static Tween ColorTo(Graphic& graphic, const Color& to, double duration);
  static Tween Fade(CanvasGroup& group, float to, double duration);
  static Tween FillAmount(Image& image, float to, double duration);
};

}  // namespace engine
