#pragma once

#include "platform/device/DeviceServices.h"

namespace engine {

// Links through SDL_OpenURL (the desktop's browser or mail client), clipboard through SDL's.
// Needs the video subsystem for the clipboard.
class SdlDeviceServices : public vestrel::platform::IDeviceServices {
public:
  bool OpenUrl(std::string_view url) override;
  bool SetClipboardText(std::string_view utf8) override;
  std::string GetClipboardText() override;
};

}  // namespace engine
