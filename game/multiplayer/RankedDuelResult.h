#pragma once

namespace vestrel {

class RandomSource;

// The ladder's bookkeeping around one ranked duel or bot fight. The start takes a win at once and
// saves, so a duel that is lost, given up or abandoned keeps that loss; a victory gives it back
// with one more and pays a victory reward drawn at the rank the win reached.
class RankedDuelResult {
public:
  static void OnRankedDuelStart();
  static void OnRankedDuelVictory(RandomSource& random);
  static void OnRankedDuelDefeat();
};

}  // namespace vestrel
