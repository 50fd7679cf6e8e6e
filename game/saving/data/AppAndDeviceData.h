#pragma once

#include "game/content/Field.h"

namespace vestrel {

// The saved record of account and device facts.
class AppAndDeviceData {
public:
#define VESTREL_APP_AND_DEVICE_DATA_FIELDS(FIELD)
  VESTREL_RECORD_FIELDS(AppAndDeviceData, VESTREL_APP_AND_DEVICE_DATA_FIELDS);
};

}  // namespace vestrel
