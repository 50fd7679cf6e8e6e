#pragma once

#include <string_view>

namespace vestrel::protocol {

// A cloud key: 1 to MAX_CLOUD_KEY_LENGTH characters of A-Z, a-z, 0-9, '_' and '-' (the same
// alphabet the game's cloud stores accept, and safe in a URL path as it stands).
bool IsValidCloudKey(std::string_view key);

}  // namespace vestrel::protocol
