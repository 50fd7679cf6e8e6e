#pragma once

namespace vestrel {

// The list a task belongs to; stored as its number.
enum class TaskGroup : int {
  DailyTask = 0,
  WeeklyTask = 1,
  Achievements = 2,
  NewPlayerBenefits = 3,
};

constexpr bool IsValidTaskGroup(int value) { return value >= 0 && value <= 3; }

}  // namespace vestrel
