#pragma once

#include <vector>

#include "game/cards/AiTargetChoice.h"

namespace vestrel {

class CardController;
class IDamageable;
class RandomSource;
class VestrelCard;

// The computer opponent's pick among a skill's candidates, by the skill's target choice. The
// filters drop candidates in list order but always leave one, so a pick is always made from a
// non-empty list.
class ComputerTargetChoice {
public:
  // One target (none for an empty list). attacker is the source card, none for a hero skill; side
  // is the choosing side, whose own board the column rule looks across to. An unknown choice
  // counts as None.
  static IDamageable* Pick(AiTargetChoice choice, std::vector<IDamageable*> candidates, VestrelCard* attacker,
                           const CardController* side, RandomSource& random);

  // Drops creatures the attacker cannot hurt (a damage factor of 0).
  static void FilterOnAgileAndFlying(std::vector<IDamageable*>& candidates, const VestrelCard& attacker);
  // Drops candidates that have a creature across on the other board.
  static void FilterOnColumnTarget(std::vector<IDamageable*>& candidates, const CardController* side);
  // Keeps only the local player's creatures whose trait is worth silencing.
  static void FilterOnSilenceTargets(std::vector<IDamageable*>& candidates);
  // Drops enraged creatures and the local player's.
  static void FilterOnNotEnragedTargets(std::vector<IDamageable*>& candidates);
};

}  // namespace vestrel
