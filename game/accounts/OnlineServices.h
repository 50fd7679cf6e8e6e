#pragma once

namespace vestrel {

namespace platform {
class IPlatformAuth;
class IPlayerAccount;
class IDbAuth;
class ICodeRedeemer;
}  // namespace platform

// The online services the accounts code runs on: the real clients in the game and the tool, the
// fakes in tests. Not owned; they outlive the components that use them.
struct OnlineServices {
  platform::IPlatformAuth* auth = nullptr;
  platform::IPlayerAccount* playerAccount = nullptr;
  platform::IDbAuth* dbAuth = nullptr;
  // Redeeming codes on the server; none: every code counts as unreadable.
  platform::ICodeRedeemer* codes = nullptr;
};

}  // namespace vestrel
