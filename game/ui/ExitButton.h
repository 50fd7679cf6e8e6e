#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/general/IEscapeKeyInputListener.h"

namespace engine {
class Button;
}  // namespace engine

namespace vestrel {

// Lets the back key press a screen's close button: while enabled it listens on the back-key stack,
// so the exit button enabled last is pressed, exactly as a tap would.
class ExitButton : public engine::Component, public IEscapeKeyInputListener {
public:
  void Setup(engine::Button* button) { _button = button; }
  void EscapeKeyPressed() override;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::Button> _button;
};

}  // namespace vestrel
