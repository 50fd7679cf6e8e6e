#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace vestrel {

class InputBlocker;
class TextLocalizerUI;

// The turn banner ("your turn" / "opponent's turn"). While it shows it holds one step of the
// input block, on real time; the hand-over waits for it. With its scene parts it slides in from
// the far left, drifts across the centre and leaves to the far right over a fading gradient.
class YourOpponentsTurnText : public engine::Component {
public:
  static constexpr float ANIMATION_DURATION = 1.15f;

  void Setup(InputBlocker* inputBlocker) { _inputBlocker = inputBlocker; }
  // The drawn banner: its object (moved), its text and the gradient behind it.
  void SetupView(engine::GameObject* banner, TextLocalizerUI* textLocUI, engine::Image* gradient);
  void AnimateText(bool isPlayer);
  bool isAnimating() const { return _animations > 0; }

  // Where the banner stands (local x) and the gradient's alpha, t seconds into the animation.
  float BannerX(float t) const;
  float GradientAlpha(float t) const;

  // true for the player's own turn.
  engine::Event<bool> Shown;

private:
  engine::Routine IE_Animate();
  engine::Routine IE_Sound();

  InputBlocker* _inputBlocker = nullptr;
  engine::Ref<engine::GameObject> _banner;
  engine::Ref<TextLocalizerUI> _textLocUI;
  engine::Ref<engine::Image> _gradient;
  float _outerXpos = 5000.0f;
  float _innerXpos = 50.0f;
  float _appearDisappearTime = 0.2f;
  float _slideTime = 0.75f;
  float _gradientAlpha = 0.5f;
  float _soundDelay = 0.3f;
  int _animations = 0;
};

}  // namespace vestrel
