#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/localisation/LocalisedString.h"

namespace engine {
class CanvasGroup;
}

namespace vestrel {

class TextLocalizerUI;

// The short text that says why a dropped card or a deck swipe was refused. It fades in and out
// once (1.3 s of real time); a refusal while it shows is dropped, not queued.
class ActionNotPossibleText : public engine::Component {
public:
  static constexpr float FADE_TIME = 0.65f;

  void Setup(engine::CanvasGroup* canvasGroup, TextLocalizerUI* reasonText);

  void Show(ActionNotPossibleReason reason);
  void ResetState();

  bool animationBusy() const { return _animationBusy; }
  // The key of the reason shown last (empty before the first).
  const std::string& shownKey() const { return _shownKey; }
  static const LocalisedString* ReasonString(ActionNotPossibleReason reason);

private:
  engine::Routine IE_Fade();

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<TextLocalizerUI> _reasonText;
  bool _animationBusy = false;
  std::string _shownKey;
  engine::RoutineHandle _fade;
};

}  // namespace vestrel
