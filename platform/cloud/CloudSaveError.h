#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vestrel::platform {

// The cloud-save errors a cloud store reports. Any other failure of a call (the service cannot be
// reached at all) is not one of these: it arrives as the call's failure().
enum class CloudSaveErrorKind : std::uint8_t {
  Validation,  // the request was rejected as invalid (a bad key, a value that is not JSON, too big)
  RateLimit,   // too many requests
  Other,       // any other cloud-save error (the store could not be read or written)
};

struct CloudSaveError {
  CloudSaveErrorKind kind = CloudSaveErrorKind::Other;
  std::string message;
};

std::string_view CloudSaveErrorKindName(CloudSaveErrorKind kind);

}  // namespace vestrel::platform
