#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A device screen to simulate: its size and the insets the system covers (notch, rounded
// corners, home bar), in device pixels. The UI can take its safe area from one (no desktop
// backend reports a safe area), so tests and screenshots try tall phones, tablets and landscape
// windows on any output.
struct DeviceProfile {
  std::string name;
  Vector2 size{1080.0f, 1920.0f};
  float insetTop = 0.0f;
  float insetBottom = 0.0f;
  float insetLeft = 0.0f;
  float insetRight = 0.0f;

  // Safe-area size in device pixels and its height / width.
  Vector2 safeSize() const;
  float safeAspectRatio() const;
  // The safe area on an output of this size (the insets scaled with it), origin bottom left.
  Rect SafeAreaOn(Vector2 outputSize) const;

  // The named devices: "phone" 1080x1920, "tall-phone" 1080x2400, "notched-phone" 1080x2400
  // with a 120-pixel notch and a 60-pixel home bar, "tablet" 1536x2048, "landscape" 1920x1080.
  static const std::vector<DeviceProfile>& Presets();
  // A preset name, "WxH", or "WxH:top,bottom,left,right"; none (logged) for anything else.
  static std::optional<DeviceProfile> Parse(std::string_view text);
};

}  // namespace engine
