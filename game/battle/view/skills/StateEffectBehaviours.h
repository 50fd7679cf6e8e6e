#pragma once

namespace vestrel {

// The battle behaviour of the effect kinds that change a creature's state (enrage, defend, freeze, silence, protections, free skill cost).
class StateEffectBehaviours {
public:
  static void Install();
};

}  // namespace vestrel
