#pragma once

namespace vestrel {

// The battle behaviour of the effect kinds the battle core acts on: combat damage, spell damage,
// the hero's protection and the armed rebound. Kinds not installed here log that they have no
// activation yet and finish at once, until the skills add theirs.
class CombatEffectBehaviours {
public:
  // Once per process (the battle's set-up calls it); installing again changes nothing.
  static void Install();
};

}  // namespace vestrel
