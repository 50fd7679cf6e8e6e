#pragma once

#include "game/utilities/ITrustedTimeStore.h"

namespace vestrel {

// A trusted time held for the run only: for the clock before a save is loaded, and for tests.
class MemoryTrustedTimeStore final : public ITrustedTimeStore {
public:
  // Starts where a new save starts, 2023-01-01 00:00.
  MemoryTrustedTimeStore();
  explicit MemoryTrustedTimeStore(const DateTime& start) : _lastSavedDateTime(start) {}

  DateTime lastSavedDateTime() const override { return _lastSavedDateTime; }
  void SetLastSavedDateTime(const DateTime& dateTime) override { _lastSavedDateTime = dateTime; }

private:
  DateTime _lastSavedDateTime;
};

}  // namespace vestrel
