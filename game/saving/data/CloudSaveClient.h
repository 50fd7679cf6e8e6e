#pragma once

#include "game/saving/data/ISaveClient.h"

namespace vestrel {

namespace platform {
class ICloudKeyValueStore;
}

// The save client over the signed-in player's cloud key-value store. Turns the store's cloud-save
// errors (validation, rate limit, other) into a logged error and a negative result; any other
// failure passes on to the caller.
class CloudSaveClient : public ISaveClient {
public:
  // The store is not owned and must outlive the client.
  explicit CloudSaveClient(platform::ICloudKeyValueStore& client);

  std::shared_ptr<platform::CloudCall<bool>> Save(std::string key, std::string value) override;
  std::shared_ptr<platform::CloudCompletion> Save(std::vector<std::pair<std::string, std::string>> values) override;
  std::shared_ptr<platform::CloudCall<Text>> Load(std::string key) override;
  std::shared_ptr<platform::CloudCall<std::vector<Text>>> Load(std::vector<std::string> keys) override;
  std::shared_ptr<platform::CloudCompletion> Delete(std::string key) override;
  std::shared_ptr<platform::CloudCompletion> DeleteAll() override;

private:
  platform::ICloudKeyValueStore& _client;
};

}  // namespace vestrel
