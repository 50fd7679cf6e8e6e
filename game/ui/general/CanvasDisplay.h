#pragma once

#include "engine/core/Ref.h"
#include "game/ui/general/MenuDisplay.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class FadePanel;

// Base of every full-screen screen: a menu display that also switches its own canvas object on
// and off. While enabled it sits on top of all four key stacks (see MenuDisplay).
class CanvasDisplay : public MenuDisplay {
public:
  // canvas: the object Show and Hide switch (usually the screen's own canvas object).
  void Setup(engine::GameObject* canvas, FadePanel* fadePanel);

  void Show();
  void Hide();

protected:
  engine::Ref<engine::GameObject> _canvas;
};

}  // namespace vestrel
