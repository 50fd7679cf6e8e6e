#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
}

namespace vestrel {

// The first run's language choice above the login screen: each language control switches the
// game's language at once; confirming marks the choice as made, so it never opens again.
class LanguageSelectionDisplay : public CanvasDisplay {
public:
  static constexpr float BRIGHTEN_TIME = 0.25f;
  static constexpr float SHRINK_TIME = 0.3f;

  void SetBackground(engine::GameObject* background) { _background = background; }
  void ChangeLanguage(int value);
  void Confirm();
  // The back key confirms what is chosen: the player must leave with some language.
  void EscapeKeyPressed() override { Confirm(); }

private:
  engine::Routine IE_Shrink();

  engine::Ref<engine::GameObject> _background;
  bool _confirming = false;
};

}  // namespace vestrel
