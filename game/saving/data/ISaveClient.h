#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cloud/CloudCall.h"

namespace vestrel {

// The game's key-value save client. Values are JSON texts; every call completes later, on the
// main thread. A cloud-save error is logged by the client and reads as false or none; any other
// failure (no store to reach) arrives as the call's failure().
class ISaveClient {
public:
  using Text = std::optional<std::string>;

  virtual ~ISaveClient() = default;
  // True when the value was stored.
  virtual std::shared_ptr<platform::CloudCall<bool>> Save(std::string key, std::string value) = 0;
  // Several pairs in one call; a key given twice fails the call.
  virtual std::shared_ptr<platform::CloudCompletion> Save(std::vector<std::pair<std::string, std::string>> values) = 0;
  // The stored text, or none.
  virtual std::shared_ptr<platform::CloudCall<Text>> Load(std::string key) = 0;
  // One result per key, in the given order.
  virtual std::shared_ptr<platform::CloudCall<std::vector<Text>>> Load(std::vector<std::string> keys) = 0;
  virtual std::shared_ptr<platform::CloudCompletion> Delete(std::string key) = 0;
  virtual std::shared_ptr<platform::CloudCompletion> DeleteAll() = 0;
};

}  // namespace vestrel
