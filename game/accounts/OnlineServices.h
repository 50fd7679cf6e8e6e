#pragma once

namespace vestrel {

namespace platform {
class IPlatformAuth;
class IPlayerAccount;
class IDbAuth;
}  // namespace platform

// The online services the accounts code runs on: the real clients in the game and the tool, the
// fakes in tests. Not owned; they outlive the components that use them.
struct OnlineServices {
  platform::IPlatformAuth* auth = nullptr;
  platform::IPlayerAccount* playerAccount = nullptr;
  platform::IDbAuth* dbAuth = nullptr;
};

}  // namespace vestrel
