#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the task lists and their refresh time.
class AchievementsData {
public:
#define VESTREL_ACHIEVEMENTS_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(AchievementsData, VESTREL_ACHIEVEMENTS_DATA_FIELDS);
};

}  // namespace vestrel
