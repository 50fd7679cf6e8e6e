#pragma once

#include <memory>
#include <string>

#include "platform/cloud/ICloudKeyValueStore.h"
#include "platform/online/MainThreadQueue.h"

namespace vestrel::platform {

class HttpTransport;
class IPlatformAuth;

// The signed-in player's cloud key-value store on the game's own server (CLOUD_* routes), the
// player named by the platform sign-in's bearer token. Answers complete their calls in Poll, in
// the order they come back. A refusal of the server (400, 413) is a validation error, 429 a rate
// limit, any other answer an Other error; no answer at all (or not signed in) is the call's
// failure() with CloudStoreUnavailable.
class ServerCloudKeyValueStore final : public ICloudKeyValueStore {
public:
  ServerCloudKeyValueStore(std::string serverUrl, const IPlatformAuth& auth, int threads = 2);
  // On a transport shared with other clients (many players of a load driver on a few kept
  // connections): answers complete their calls where that transport's queue is pumped.
  ServerCloudKeyValueStore(std::string serverUrl, const IPlatformAuth& auth, HttpTransport& shared);
  ~ServerCloudKeyValueStore() override;

  std::shared_ptr<CloudCompletion> ForceSave(Values values) override;
  std::shared_ptr<CloudCall<Values>> Load(std::set<std::string> keys) override;
  std::shared_ptr<CloudCompletion> ForceDelete(std::string key) override;
  std::shared_ptr<CloudCall<std::vector<std::string>>> ListAllKeys() override;
  void Poll() override { _answers.Pump(); }

private:
  std::string KeyUrl(const std::string& key) const;
  HttpTransport& transport() { return _shared ? *_shared : *_transport; }

  std::string _url;
  const IPlatformAuth& _auth;
  MainThreadQueue _answers;
  std::unique_ptr<HttpTransport> _transport;
  HttpTransport* _shared = nullptr;
};

}  // namespace vestrel::platform
