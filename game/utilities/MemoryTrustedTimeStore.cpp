/*
 * Takes the start date from TimeSystem, whose storeless clock reads the same.
 */
#include "game/utilities/MemoryTrustedTimeStore.h"

#include "game/utilities/TimeSystem.h"

namespace vestrel {

MemoryTrustedTimeStore::MemoryTrustedTimeStore() : _lastSavedDateTime(TimeSystem::TrustedTimeStart()) {}

}  // namespace vestrel
