#pragma once

#include <string_view>

namespace engine {
class UISystem;
}

namespace vestrel {

// The app's "--safe-area" / device option: a preset name ("tall-phone", "tablet", ...) or
// "WxH[:top,bottom,left,right]" makes the UI take its safe area from that device. False (logged)
// for a text that names no device; the safe area is then left as it was.
bool ApplySimulatedDevice(engine::UISystem& ui, std::string_view option);

}  // namespace vestrel
