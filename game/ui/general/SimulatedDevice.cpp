/*
 * Turns a device option text into a profile and hands it to the UI, leaving the UI untouched when
 * the text cannot be parsed.
 */
#include "game/ui/general/SimulatedDevice.h"

#include <spdlog/spdlog.h>

#include "engine/ui/DeviceProfile.h"
#include "engine/ui/UISystem.h"

namespace vestrel {

bool ApplySimulatedDevice(engine::UISystem& ui, std::string_view option) {
  std::optional<engine::DeviceProfile> device = engine::DeviceProfile::Parse(option);
  if (!device) {
    spdlog::error("Unknown device '{}': the safe area stays the whole window", option);
    return false;
  }
  // Logged before the hand-over, because the move may leave the profile's name empty.
  spdlog::info("Simulating device '{}' ({}x{})", device->name, device->size.x, device->size.y);
  ui.SetSimulatedDevice(std::move(device));
  return true;
}

}  // namespace vestrel
