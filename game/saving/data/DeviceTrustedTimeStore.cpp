/*
 * Passes the trusted time through to the device record in SaveMaster, adding the active scene's
 * name on each write.
 */
#include "game/saving/data/DeviceTrustedTimeStore.h"

#include <utility>

#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

DeviceTrustedTimeStore::DeviceTrustedTimeStore(std::function<std::string()> activeSceneName)
    : _activeSceneName(std::move(activeSceneName)) {}

DateTime DeviceTrustedTimeStore::lastSavedDateTime() const { return SaveMaster::appAndDeviceData().lastSavedDateTime(); }

void DeviceTrustedTimeStore::SetLastSavedDateTime(const DateTime& dateTime) {
  // Calling an empty std::function throws, so without one the scene name is passed as empty text.
  const std::string scene = _activeSceneName ? _activeSceneName() : std::string();
  SaveMaster::appAndDeviceData().SetLastSavedDateTime(dateTime, scene);
}

}  // namespace vestrel
