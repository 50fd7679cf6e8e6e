#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the establishments' levels and timers.
class EstablishmentData {
public:
#define VESTREL_ESTABLISHMENT_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(EstablishmentData, VESTREL_ESTABLISHMENT_DATA_FIELDS);
};

}  // namespace vestrel
