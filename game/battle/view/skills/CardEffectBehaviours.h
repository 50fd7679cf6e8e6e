#pragma once

namespace vestrel {

// The battle behaviour of the effect kinds that move cards: draws, discards, the counter's destruction and summons from the graveyard.
class CardEffectBehaviours {
public:
  static void Install();
};

}  // namespace vestrel
