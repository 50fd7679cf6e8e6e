#pragma once

#include <vector>

#include "game/items/ItemData.h"

namespace vestrel {

// The daily login rewards: each game day on which the home scene loads makes one more day of the
// 13-day cycle available; available days are claimed in any order, straight into the inventory. A
// new cycle starts on the first new day after all 13 were claimed. The state is the profile's.
class LoginRewards {
public:
  // One day of the cycle as the screen shows it.
  struct Day {
    int day = 0;  // 1 to 13
    ItemData reward;
    bool available = false;
    bool claimed = false;
  };

  // On a new game day (by the calendar date of the last day added): days logged in + 1, one more
  // day available, the day stamped, the new-player benefits checked for completion. Answers
  // whether a day was added; the caller shows the screen then, once the tutorial is done.
  static bool AddLoginRewardIfNextDay();
  static std::vector<Day> Days();
  // Takes an available, unclaimed day's reward into the inventory; any other day is refused.
  static bool Claim(int day);
  // The authored reward of a day (1 to 13); the empty stack where the settings give none.
  static ItemData RewardOf(int day);
  static bool IsClaimable(int day);
};

}  // namespace vestrel
