#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the ranked ladder.
class RankedPvPData {
public:
#define VESTREL_RANKED_PV_PDATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(RankedPvPData, VESTREL_RANKED_PV_PDATA_FIELDS);
};

}  // namespace vestrel
