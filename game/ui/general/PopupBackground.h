#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/OneShot.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class FadePanel;

// A popup's scale-in and scale-out together with its backdrop, in real time.
class PopupBackground : public engine::Component {
public:
  static constexpr float BASE_TWEEN_DURATION = 0.2f;

  // background: the popup's body, which is scaled; fadePanel: its backdrop (may be null).
  void Setup(FadePanel* fadePanel, engine::GameObject* background, bool showOnEnable);

  // Both are ignored while an animation runs.
  void Show();
  // Does not switch the popup off: the listeners of IsClosed or of the backdrop's deactivation do.
  void Close();

  bool animationBusy() const { return _animationBusy; }

  engine::Ref<FadePanel> fadePanel;
  bool showOnEnable = false;
  // Assigned by the owner before each Show / Close; emptied when raised.
  engine::OneShot<> IsOpened;
  engine::OneShot<> IsClosed;
  // Stays assigned.
  engine::Callback<> ClosingStarted;

protected:
  void OnEnable() override;
  void OnDisable() override { _animationBusy = false; }

private:
  engine::Ref<engine::GameObject> _background;
  bool _animationBusy = false;
};

}  // namespace vestrel
