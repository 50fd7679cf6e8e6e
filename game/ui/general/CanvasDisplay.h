#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/general/IEscapeKeyInputListener.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"
#include "game/ui/general/ITabKeyInputListener.h"
#include "game/ui/general/IVerticalKeyInputListener.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class FadePanel;

// Base of every full-screen screen. While enabled it sits on top of all four key stacks, so the
// back key reaches the screen opened last and Tab and the arrows stop at it (empty by default).
class CanvasDisplay : public engine::Component,
                      public IEscapeKeyInputListener,
                      public ITabKeyInputListener,
                      public IVerticalKeyInputListener,
                      public IHorizontalKeyInputListener {
public:
  // canvas: the object Show and Hide switch (usually the screen's own canvas object).
  void Setup(engine::GameObject* canvas, FadePanel* fadePanel);

  void Show();
  void Hide();

  virtual void OnAfterEnable() {}
  virtual void OnAfterDisable() {}
  // A tap on the backdrop, which closes the screen where the backdrop's click is wired to it.
  void EscapeKeyPressed() override;
  void UpKeyPressed() override {}
  void DownKeyPressed() override {}
  void LeftKeyPressed() override {}
  void RightKeyPressed() override {}
  void TabKeyPressed() override {}

  FadePanel* fadePanel() const { return _fadePanel.get(); }

protected:
  void OnEnable() final;
  void OnDisable() final;

  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<FadePanel> _fadePanel;
};

}  // namespace vestrel
