#pragma once

#include <functional>
#include <string>

#include "game/utilities/ITrustedTimeStore.h"

namespace vestrel {

// The game clock's trusted time kept in the saved device record, so it travels with the save
// (and with a cloud copy). The active scene's name decides whether the time also counts as the
// last time in play: the login scene's does not.
class DeviceTrustedTimeStore final : public ITrustedTimeStore {
public:
  // No function: no scene is active yet, so every time counts as in play.
  explicit DeviceTrustedTimeStore(std::function<std::string()> activeSceneName = {});

  // Read from the save object current at the time of the call (a cloud overwrite replaces it).
  DateTime lastSavedDateTime() const override;
  void SetLastSavedDateTime(const DateTime& dateTime) override;

private:
  std::function<std::string()> _activeSceneName;
};

}  // namespace vestrel
