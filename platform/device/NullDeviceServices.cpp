/*
 * Answers device requests without a device: non-empty links are appended to a list, and clipboard
 * text replaces the text stored before.
 */
#include "platform/device/NullDeviceServices.h"

#include <spdlog/spdlog.h>

namespace vestrel::platform {

bool NullDeviceServices::OpenUrl(std::string_view url) {
  if (url.empty()) {
    spdlog::error("DeviceServices: empty link not opened");
    return false;
  }
  _openedUrls.emplace_back(url);
  return true;
}

bool NullDeviceServices::SetClipboardText(std::string_view utf8) {
  _clipboard = std::string(utf8);
  return true;
}

}  // namespace vestrel::platform
