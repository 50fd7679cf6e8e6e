#pragma once

#include "game/content/DateTime.h"

namespace vestrel {

// Where the game clock keeps its last trusted time. The saved account and device record holds it,
// so the clock resumes from the last answer after a restart instead of from the device's clock.
class ITrustedTimeStore {
public:
  virtual ~ITrustedTimeStore() = default;

  virtual DateTime lastSavedDateTime() const = 0;
  // Called with every successful answer of the time server.
  virtual void SetLastSavedDateTime(const DateTime& dateTime) = 0;
};

}  // namespace vestrel
