#include "engine/ui/UITweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Tween UITweens::Fade(Graphic& graphic, float to, double duration) {
  Ref<Graphic> target(&graphic);
  Tween tween = Tweens::For(graphic).TweenAlpha(
      [target] { return target ? target->color() : Color::White(); },
      [target](Color c) {
        if (target) target->SetColor(c);
      },
      to, duration);
  tween.SetLink(&graphic.gameObject());
  return tween;
}

Tween UITweens::ColorTo(Graphic& graphic, const Color& to, double duration) {
  Ref<Graphic> target(&graphic);
  Tween tween = Tweens::For(graphic).TweenColor(
      [target] { return target ? target->color() : Color::White(); },
      [target](Color c) {
        if (target) target->SetColor(c);
      },
      to, duration);
  tween.SetLink(&graphic.gameObject());
  return tween;
}

Tween UITweens::Fade(CanvasGroup& group, float to, double duration) {
  Ref<CanvasGroup> target(&group);
  Tween tween = Tweens::For(group).TweenFloat(
      [target] { return target ? target->alpha() : 1.0f; },
      [target](float a) {
        if (target) target->SetAlpha(a);
      },
      to, duration);
  tween.SetLink(&group.gameObject());
  return tween;
}

Tween UITweens::FillAmount(Image& image, float to, double duration) {
  Ref<Image> target(&image);
  Tween tween = Tweens::For(image).TweenFloat(
      [target] { return target ? target->fillAmount() : 0.0f; },
      [target](float f) {
        if (target) target->SetFillAmount(f);
      },
      to, duration);
  tween.SetLink(&image.gameObject());
  return tween;
}

}  // namespace engine
