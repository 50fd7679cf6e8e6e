#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the maze run.
class MictlanData {
public:
#define VESTREL_MICTLAN_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(MictlanData, VESTREL_MICTLAN_DATA_FIELDS);
};

}  // namespace vestrel
