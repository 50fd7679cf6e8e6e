#pragma once

namespace vestrel {

// The battle behaviour of the effect kinds that deal damage, restore health or change energy and
// mana.
class DamageEffectBehaviours {
public:
  static void Install();
};

}  // namespace vestrel
