#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/online/IPlayerAccount.h"

namespace vestrel::platform {

class HttpTransport;

// The player-account service of the game's own server: StartSignIn opens the server's sign-in
// page with a fresh random state in the system browser, then asks the server every half second
// (for at most PAGE_WAIT_SECONDS) whether the page has left an access token for that state.
class ServerPlayerAccount final : public IPlayerAccount {
public:
  static constexpr int POLL_MS = 500;
  static constexpr int PAGE_WAIT_SECONDS = 600;

  // openLink opens an address in the system browser (the device services); the transport should
  // be one of its own, as the poll keeps one of its workers waiting.
  ServerPlayerAccount(std::string serverUrl, HttpTransport& transport, std::function<bool(const std::string&)> openLink);

  std::string accessToken() const override { return _accessToken; }
  bool StartSignIn() override;
  void SignOut() override;

  // The address of the page last opened (tools print it).
  const std::string& pageUrl() const { return _pageUrl; }

private:
  void Poll(std::string state, int remaining, bool first);

  std::string _url;
  HttpTransport& _transport;
  std::function<bool(const std::string&)> _openLink;
  std::string _accessToken;
  std::string _pageUrl;
  std::string _state;  // the sign-in being waited for; empty when none
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel::platform
