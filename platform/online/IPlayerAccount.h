#pragma once

#include <string>

#include "engine/events/Event.h"

namespace vestrel::platform {

// The player-account service: the sign-in page in the system browser and the access token it
// hands back. `signedIn` is raised on the main thread once the page's token has arrived.
class IPlayerAccount {
public:
  virtual ~IPlayerAccount() = default;

  // Empty until a sign-in page has been completed.
  virtual std::string accessToken() const = 0;
  // Opens the sign-in page (sign-in, not sign-up, first); false when no page could be opened.
  virtual bool StartSignIn() = 0;
  virtual void SignOut() = 0;

  engine::Event<> signedIn;
};

}  // namespace vestrel::platform
