/*
 * Announces the banner, then blocks input for ANIMATION_DURATION of real time; the counter keeps
 * isAnimating true until the last overlapping run ends.
 */
#include "game/combat/YourOpponentsTurnText.h"

#include "game/ui/general/InputBlocker.h"

namespace vestrel {

void YourOpponentsTurnText::AnimateText(bool isPlayer) {
  Shown.Invoke(isPlayer);
  StartRoutine(IE_Animate());
}

engine::Routine YourOpponentsTurnText::IE_Animate() {
  ++_animations;
  if (_inputBlocker) _inputBlocker->BlockInput();
  co_await engine::WaitForSecondsRealtime(ANIMATION_DURATION);
  if (_inputBlocker) _inputBlocker->DeblockInput();
  --_animations;
}

}  // namespace vestrel
