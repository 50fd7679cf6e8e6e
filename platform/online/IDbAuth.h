#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "platform/online/OnlineCall.h"

namespace vestrel::platform {

struct DbUser {
  std::string uid;
  std::string displayName;
  std::string email;
};

// The hosted database's user accounts (e-mail and password) with a display name. `stateChanged`
// is raised on the main thread whenever the current user changes.
class IDbAuth {
public:
  virtual ~IDbAuth() = default;

  virtual std::optional<DbUser> currentUser() const = 0;
  // A refused e-mail (taken) fails with code "EMAIL_EXISTS"; only the signed-in platform player's
  // own e-mail is accepted.
  virtual std::shared_ptr<OnlineCall<DbUser>> CreateUser(std::string email, std::string password) = 0;
  virtual std::shared_ptr<OnlineCall<DbUser>> SignIn(std::string email, std::string password) = 0;
  // Signs in to the signed-in platform player's user without its password (a device whose save
  // came from another device); `email` picks one of the player's users, empty the first.
  virtual std::shared_ptr<OnlineCall<DbUser>> SignInWithPlatformSession(std::string email) = 0;
  virtual std::shared_ptr<OnlineCompletion> UpdateDisplayName(std::string name) = 0;
  virtual std::shared_ptr<OnlineCompletion> DeleteUser() = 0;

  engine::Event<> stateChanged;
};

}  // namespace vestrel::platform
