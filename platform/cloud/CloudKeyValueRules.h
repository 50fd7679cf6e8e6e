#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/cloud/CloudSaveError.h"

namespace vestrel::platform {

// What every cloud store accepts, so the in-memory and the folder store refuse the same requests
// with the same validation errors. Keys double as file names in the folder store, hence the
// narrow alphabet.
class CloudKeyValueRules {
public:
  static constexpr std::size_t MAX_KEY_LENGTH = 255;
  static constexpr std::size_t MAX_VALUE_BYTES = 8 * 1024 * 1024;
  static constexpr std::size_t MAX_KEYS_PER_CALL = 64;

  // 1 to 255 characters of A-Z, a-z, 0-9, '_' and '-'.
  static std::optional<CloudSaveError> CheckKey(std::string_view key);
  static std::optional<CloudSaveError> CheckKeys(const std::set<std::string>& keys);
  // Every key valid and every value a JSON text of at most MAX_VALUE_BYTES.
  static std::optional<CloudSaveError> CheckValues(const std::map<std::string, std::string>& values);
};

}  // namespace vestrel::platform
