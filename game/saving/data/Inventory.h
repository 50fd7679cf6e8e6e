#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of the items held and the rewards waiting to be shown and claimed.
class Inventory {
public:
#define VESTREL_INVENTORY_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(Inventory, VESTREL_INVENTORY_FIELDS);
};

}  // namespace vestrel
