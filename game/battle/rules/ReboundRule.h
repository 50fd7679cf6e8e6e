#pragma once

namespace vestrel {

// The armed rebound, one rule for a hero and a board slot alike (each keeps its armed amount in
// the battle's state): the next combat hit on it lands nowhere and is thrown back at its attacker,
// which takes the armed amount plus its own attack power as combat damage.
class ReboundRule {
public:
  // 0 disarms.
  static void Arm(int& armed, int amount) { armed = amount; }
  // A combat hit arrives: with a rebound armed it is disarmed and its amount returned (the hit is
  // thrown back); 0, and the value left as it is, without one.
  static int Trigger(int& armed);
  // What the attacker takes when the thrown-back hit lands (never past the int range).
  static int LandingAmount(int armed, int attackerAttack);
};

}  // namespace vestrel
