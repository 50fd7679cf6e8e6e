/*
 * Switches the language as soon as one is picked, and on confirming records the choice, brightens
 * the backdrop and shrinks the background away before hiding the screen.
 */
#include "game/login/LanguageSelectionDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

void LanguageSelectionDisplay::ChangeLanguage(int value) { LocalisationSystem::ChangeLanguage(value); }

void LanguageSelectionDisplay::Confirm() {
  // The back key also lands here, so a second confirm during the shrink must not start another
  // routine on the same background.
  if (_confirming) return;
  _confirming = true;
  // Saved with the next save.
  SaveMaster::playerData().SetFirstLanguageSelected();
  if (FadePanel* fade = fadePanel()) fade->Brighten(BRIGHTEN_TIME);
  StartRoutine(IE_Shrink());
}

engine::Routine LanguageSelectionDisplay::IE_Shrink() {
  engine::GameObject* background = _background.get();
  double elapsed = 0.0;
  while (background != nullptr && elapsed < SHRINK_TIME) {
    co_await engine::NextFrame();
    elapsed += engine().time().deltaTime();
    // Out-circular: quick at first, settling at the end.
    const double t = std::min(1.0, elapsed / SHRINK_TIME);
    // Halfway, t = 0.5 gives 1 - sqrt(0.75), about 0.13; t = 1 gives 0.
    const float scale = static_cast<float>(1.0 - std::sqrt(1.0 - (t - 1.0) * (t - 1.0)));
    background->transform().SetLocalScale({scale, scale, 1.0f});
  }
  Hide();
  // Full size again once hidden, so the next opening does not start at scale 0.
  if (background != nullptr) background->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  _confirming = false;
}

}  // namespace vestrel
