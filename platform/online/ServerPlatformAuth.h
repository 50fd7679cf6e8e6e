#pragma once

#include <memory>
#include <string>

#include "platform/online/CredentialFile.h"
#include "platform/online/IPlatformAuth.h"

namespace vestrel::platform {

class HttpTransport;

// The platform's authentication on the game's own server (AUTH_* routes), keeping the guest's
// session token in the device's credential file.
class ServerPlatformAuth final : public IPlatformAuth {
public:
  ServerPlatformAuth(std::string serverUrl, HttpTransport& transport, CredentialFile credentials);

  ServicesState state() const override { return _state; }
  std::shared_ptr<OnlineCompletion> Initialize() override;
  bool isSignedIn() const override { return !_bearer.empty(); }
  std::string playerId() const override { return _playerId; }
  bool sessionTokenExists() const override;
  std::string linkedAccountId() const override { return isSignedIn() ? _linkedAccountId : std::string(); }
  std::string bearer() const override { return _bearer; }
  std::shared_ptr<OnlineCompletion> SignInAnonymously() override;
  std::shared_ptr<OnlineCompletion> SignInWithPlayerAccount(std::string accessToken) override;
  std::shared_ptr<OnlineCompletion> LinkWithPlayerAccount(std::string accessToken) override;
  std::shared_ptr<OnlineCompletion> DeleteAccount() override;
  void SignOut(bool keepCredentials) override;

  const std::string& serverUrl() const { return _url; }

private:
  std::shared_ptr<OnlineCompletion> SignIn(std::string route, std::string body, bool guest, bool returning);

  std::string _url;
  HttpTransport& _transport;
  CredentialFile _credentials;
  ServicesState _state = ServicesState::Uninitialized;
  std::string _playerId;
  std::string _linkedAccountId;
  std::string _bearer;
  // Lets answers that arrive after this object is gone find it gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel::platform
