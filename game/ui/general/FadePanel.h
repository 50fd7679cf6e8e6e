#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/IPointerDownHandler.h"

namespace engine {
class Image;
}  // namespace engine

namespace vestrel {

// The dimming backdrop behind a screen or popup (also the scene's full-screen fade). Fades run in
// real time, one frame never advancing a fade by more than MAX_DELTA_TIME, so a long frame cannot
// skip it. A tap on it (or the back key, through its owner) raises _OnClick.
class FadePanel : public engine::Component, public engine::IPointerDownHandler {
public:
  static constexpr float DEFAULT_FADE_TIME = 0.25f;
  static constexpr float MAX_DELTA_TIME = 0.05f;

  // image: the backdrop picture, whose colour is the dark colour.
  void Setup(engine::Image* image, bool darkenOnEnable = false, bool brightenOnClick = false);

  void Darken() { Darken(DEFAULT_FADE_TIME); }
  void Brighten() { Brighten(DEFAULT_FADE_TIME); }
  // Clear to dark; only from the hidden state.
  void Darken(float fadeTime);
  // Switches the panel on and fades dark to clear; at the end raises _OnDeactivate and hides the image.
  void Brighten(float fadeTime);

  void OnPointerDown();
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void DisablePointerDown(bool disable) { _disablePointerDown = disable; }

  bool animationBusy() const { return _animationBusy; }
  engine::Image* image() const { return _image.get(); }

  engine::Event<> _OnClick;
  engine::Event<> _OnDeactivate;

protected:
  void OnEnable() override;

private:
  void Initialize();
  engine::Routine IE_Fade(engine::Color from, engine::Color to, float fadeTime, bool brightening);

  engine::Ref<engine::Image> _image;
  bool _darkenOnEnable = false;
  bool _brightenOnClick = false;
  engine::Color _darkColor;
  engine::Color _clearColor;
  bool _animationBusy = false;
  bool _initialized = false;
  bool _disablePointerDown = false;
};

}  // namespace vestrel
