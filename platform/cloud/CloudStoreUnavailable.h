#pragma once

#include <stdexcept>
#include <string>

namespace vestrel::platform {

// A cloud call could not reach its store at all (no service, no folder): not a cloud-save error,
// so it reaches the caller as the call's failure().
class CloudStoreUnavailable : public std::runtime_error {
public:
  explicit CloudStoreUnavailable(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vestrel::platform
