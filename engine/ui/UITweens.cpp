/*
 * Builds tweens that animate a graphic's colour or alpha, a canvas group's alpha and an image's
 * fill amount. Each function wraps the component's property in a guarded getter and setter, hands
 * both to the tween set found for that component, and links the resulting tween to the component's
 * game object before returning it.
 */
#include "engine/ui/UITweens.h"

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Getter and setter reaching the component through a weak reference: once it is destroyed the
// getter gives the fallback and the setter writes nothing.
template <class Value>
struct Access {
  std::function<Value()> get;
  std::function<void(Value)> set;
};

template <class Value, class C, class Read, class Write>
Access<Value> Guarded(C& component, Value fallback, Read read, Write write) {
  // Both lambdas copy this reference and test it on each call, so they can outlive the component
  // without touching freed memory.
  Ref<C> target(&component);
  return {[target, fallback, read] { return target ? read(*target) : fallback; },
          [target, write](Value v) {
            if (target) write(*target, v);
          }};
}

// Reads and writes the whole colour, even for an alpha fade, so a Fade and a ColorTo running on
// one graphic write the same value.
Access<Color> GraphicColor(Graphic& graphic) {
  return Guarded<Color>(
      graphic, Color::White(), [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); });
}

Tween LinkedTo(const Component& component, Tween tween) {
  // The link is to the game object; a component destroyed on its own is covered by the check in
  // Guarded.
  tween.SetLink(&component.gameObject());
  return tween;
}

}  // namespace

Tween UITweens::Fade(Graphic& graphic, float to, double duration) {
  auto [get, set] = GraphicColor(graphic);
  return LinkedTo(graphic, Tweens::For(graphic).TweenAlpha(std::move(get), std::move(set), to, duration));
}

Tween UITweens::ColorTo(Graphic& graphic, const Color& to, double duration) {
  auto [get, set] = GraphicColor(graphic);
  return LinkedTo(graphic, Tweens::For(graphic).TweenColor(std::move(get), std::move(set), to, duration));
}

Tween UITweens::Fade(CanvasGroup& group, float to, double duration) {
  // A destroyed group reads as 1, fully opaque.
  auto [get, set] = Guarded<float>(
      group, 1.0f, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); });
  return LinkedTo(group, Tweens::For(group).TweenFloat(std::move(get), std::move(set), to, duration));
}

Tween UITweens::FillAmount(Image& image, float to, double duration) {
  // Here the fallback is 0, so a destroyed image reads as unfilled.
  auto [get, set] = Guarded<float>(
      image, 0.0f, [](const Image& i) { return i.fillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); });
  return LinkedTo(image, Tweens::For(image).TweenFloat(std::move(get), std::move(set), to, duration));
}

}  // namespace engine
