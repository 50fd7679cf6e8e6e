#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the marketplace's offers and timers.
class MarketplaceData {
public:
#define VESTREL_MARKETPLACE_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(MarketplaceData, VESTREL_MARKETPLACE_DATA_FIELDS);
};

}  // namespace vestrel
