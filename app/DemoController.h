#pragma once

#include <memory>
#include <string>

#include "app/DemoServices.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

// Drives the demo scene: counts the button's clicks into its label and colour, keeps the emblem
// turning and pulsing, and quits on Escape (or the phone's back key).
class DemoController : public engine::Component {
public:
  static constexpr double SPIN_SECONDS = 6.0;     // one full turn
  static constexpr double PULSE_SECONDS = 0.8;    // half a pulse
  static constexpr float PULSE_SCALE = 1.12f;

  void Setup(const DemoServices& services, engine::Button* button, engine::Image* buttonImage,
             engine::Text* buttonLabel, engine::GameObject* emblem);

  int clickCount() const { return _clickCount; }
  static std::string LabelFor(int clicks);
  static engine::Color ButtonColorFor(int clicks);

protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnClicked();

  DemoServices _services;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _buttonImage;
  engine::Ref<engine::Text> _buttonLabel;
  engine::Ref<engine::GameObject> _emblem;
  std::shared_ptr<engine::AudioClip> _clickSound;
  int _clickCount = 0;
};

}  // namespace vestrel
