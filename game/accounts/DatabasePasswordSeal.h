#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vestrel {

// The hosted-database password as the save keeps it: sealed with a key of this device (kept in
// the device preferences, never in the save), so neither the cloud copy nor another device can
// read it. Older saves hold the password in the clear; Open reads those too.
class DatabasePasswordSeal {
public:
  static constexpr std::string_view PREFIX = "sealed1:";
  static constexpr std::string_view KEY_PREFERENCE = "dbLoginKey";

  // The sealed text; none when no device key could be made.
  static std::optional<std::string> Seal(std::string_view password);
  // The password of a sealed text made on this device, or of an older clear one; none for a text
  // sealed elsewhere (or damaged).
  static std::optional<std::string> Open(std::string_view stored);
  static bool IsSealed(std::string_view stored) { return stored.substr(0, PREFIX.size()) == PREFIX; }
};

}  // namespace vestrel
