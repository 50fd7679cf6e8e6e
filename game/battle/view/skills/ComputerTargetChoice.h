#pragma once

#include <vector>

#include "game/cards/AiTargetChoice.h"

namespace vestrel {

class CardController;
class IDamageable;
class RandomSource;
class VestrelCard;

// The computer opponent's pick among a skill's candidates for callers that hold views: each
// candidate is named by its place in the battle's state and the pick is the state's
// (ComputerTargetPick), handed back as the view it came from.
class ComputerTargetChoice {
public:
  // One target (none for an empty list). attacker is the source card, none for a hero skill; side
  // is the choosing side, whose battle state the candidates are read in. An unknown choice counts
  // as None.
  static IDamageable* Pick(AiTargetChoice choice, const std::vector<IDamageable*>& candidates, VestrelCard* attacker,
                           const CardController* side, RandomSource& random);
};

}  // namespace vestrel
