#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace vestrel {

class InputBlocker;

// The turn banner ("your turn" / "opponent's turn"). While it shows it holds one step of the
// input block, on real time; the hand-over waits for it. A banner view observes Shown.
class YourOpponentsTurnText : public engine::Component {
public:
  static constexpr float ANIMATION_DURATION = 1.15f;

  void Setup(InputBlocker* inputBlocker) { _inputBlocker = inputBlocker; }
  void AnimateText(bool isPlayer);
  bool isAnimating() const { return _animations > 0; }

  // true for the player's own turn.
  engine::Event<bool> Shown;

private:
  engine::Routine IE_Animate();

  InputBlocker* _inputBlocker = nullptr;
  int _animations = 0;
};

}  // namespace vestrel
