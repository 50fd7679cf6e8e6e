#pragma once

namespace vestrel {

class VestrelCard;

// The landing of a thrown-back hit, shared by the immediate rebound and the side's animated one.
class ReboundHit {
public:
  // The attacker takes the armed amount plus its current attack power as combat damage (its own
  // defend stance absorbs it). True when that killed it.
  static bool Land(VestrelCard& attacker, int armedAmount);
};

}  // namespace vestrel
