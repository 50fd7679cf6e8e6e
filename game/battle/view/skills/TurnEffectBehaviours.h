#pragma once

namespace vestrel {

// The battle behaviour of the effect kinds that act on the turn: ending it, or limiting a card to the first play or to once per turn.
class TurnEffectBehaviours {
public:
  static void Install();
};

}  // namespace vestrel
