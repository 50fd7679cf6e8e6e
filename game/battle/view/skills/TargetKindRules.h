#pragma once

namespace vestrel {

// The board rules of every target kind: which creatures or portraits a skill may reach on the
// current board, whether one of them is to be chosen, whether the computer finds them worth a
// skill, and where the player's selection frame sits.
class TargetKindRules {
public:
  // Installing again replaces the rules with the same ones.
  static void Install();
};

}  // namespace vestrel
