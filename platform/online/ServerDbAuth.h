#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/online/IDbAuth.h"

namespace vestrel::platform {

class HttpTransport;
class IPlatformAuth;

// The hosted database's accounts on the game's own server (DB_* routes). The user's bearer token
// lives in memory only.
class ServerDbAuth final : public IDbAuth {
public:
  ServerDbAuth(std::string serverUrl, HttpTransport& transport, const IPlatformAuth& platform);

  std::optional<DbUser> currentUser() const override { return _user; }
  std::shared_ptr<OnlineCall<DbUser>> CreateUser(std::string email, std::string password) override;
  std::shared_ptr<OnlineCall<DbUser>> SignIn(std::string email, std::string password) override;
  std::shared_ptr<OnlineCall<DbUser>> SignInWithPlatformSession(std::string email) override;
  std::shared_ptr<OnlineCompletion> UpdateDisplayName(std::string name) override;
  std::shared_ptr<OnlineCompletion> DeleteUser() override;

  // The current user's bearer token for the database's routes; empty when none.
  const std::string& idToken() const { return _idToken; }

private:
  std::shared_ptr<OnlineCall<DbUser>> UserCall(std::string route, std::string body, std::string bearer);
  void SetUser(std::optional<DbUser> user, std::string token);

  std::string _url;
  HttpTransport& _transport;
  const IPlatformAuth& _platform;
  std::optional<DbUser> _user;
  std::string _idToken;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel::platform
