/*
 * Checks a cloud key byte by byte against explicit ASCII ranges, so the locale plays no part and
 * non-ASCII bytes fail.
 */
#include "protocol/CloudKey.h"

#include "protocol/Routes.h"

namespace vestrel::protocol {

bool IsValidCloudKey(std::string_view key) {
  if (key.empty() || key.size() > MAX_CLOUD_KEY_LENGTH) return false;
  for (const char c : key) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace vestrel::protocol
