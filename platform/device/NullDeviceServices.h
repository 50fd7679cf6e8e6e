#pragma once

#include <string>
#include <vector>

#include "platform/device/DeviceServices.h"

namespace vestrel::platform {

// Device services for headless runs: links are recorded, the clipboard is a string.
class NullDeviceServices : public IDeviceServices {
public:
  bool OpenUrl(std::string_view url) override;
  bool SetClipboardText(std::string_view utf8) override;
  std::string GetClipboardText() override { return _clipboard; }

  const std::vector<std::string>& openedUrls() const { return _openedUrls; }

private:
  std::vector<std::string> _openedUrls;
  std::string _clipboard;
};

}  // namespace vestrel::platform
