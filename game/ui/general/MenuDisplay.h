#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/general/IEscapeKeyInputListener.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"
#include "game/ui/general/ITabKeyInputListener.h"
#include "game/ui/general/IVerticalKeyInputListener.h"

namespace vestrel {

class FadePanel;

// Base of the popups without a canvas of their own (the owner switches its object on and off) and
// of CanvasDisplay. While enabled it sits on top of all four key stacks, so the back key reaches the
// screen opened last and Tab and the arrows stop at it (empty by default).
class MenuDisplay : public engine::Component,
                    public IEscapeKeyInputListener,
                    public ITabKeyInputListener,
                    public IVerticalKeyInputListener,
                    public IHorizontalKeyInputListener {
public:
  void Setup(FadePanel* fadePanel);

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

  engine::Ref<FadePanel> _fadePanel;
};

}  // namespace vestrel
