#pragma once

#include <string>
#include <string_view>

namespace vestrel::platform {

// The few things the game asks of the device besides drawing, sound and input: opening a link in
// the browser or mail client, and the clipboard. The SDL backend implements it
// (engine::SdlDeviceServices); NullDeviceServices records the requests for headless runs.
class IDeviceServices {
public:
  virtual ~IDeviceServices() = default;

  // False (logged) when nothing could open it.
  virtual bool OpenUrl(std::string_view url) = 0;
  virtual bool SetClipboardText(std::string_view utf8) = 0;
  // Empty when the clipboard holds no text.
  virtual std::string GetClipboardText() = 0;
};

}  // namespace vestrel::platform
