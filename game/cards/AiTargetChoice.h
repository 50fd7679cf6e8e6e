#pragma once

namespace vestrel {

// How the computer opponent picks among a skill's candidates; stored as its number.
enum class AiTargetChoice : int {
  None = 0,
  Random = 1,
  LowestHealth = 2,
  LowestHealthPercentage = 3,
  WithoutAllyInColumn = 4,
  RandomSilenceTarget = 5,
  RandomAllyNotEnraged = 6,
};

constexpr bool IsValidAiTargetChoice(int value) { return value >= 0 && value <= 6; }

}  // namespace vestrel
