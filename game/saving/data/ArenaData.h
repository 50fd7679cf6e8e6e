#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the weekly arena.
class ArenaData {
public:
#define VESTREL_ARENA_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(ArenaData, VESTREL_ARENA_DATA_FIELDS);
};

}  // namespace vestrel
