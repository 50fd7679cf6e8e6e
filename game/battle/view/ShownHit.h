#pragma once

namespace vestrel {

// A hit on a card as its floating text shows it: the damage dealt as a number (0 for a blocked
// hit), or a miss. The rule reports the number; the text is made by the view that shows it.
struct ShownHit {
  int amount = 0;
  bool missed = false;

  static ShownHit Damage(int amount) { return ShownHit{amount, false}; }
  static ShownHit Miss() { return ShownHit{0, true}; }
  bool operator==(const ShownHit&) const = default;
};

}  // namespace vestrel
