/*
 * Signs a player in through a page in the system browser, tied to this client by a random state.
 * StartSignIn opens the page and starts a chain of polls, in which each answer sends the next
 * question until a token comes or the count runs out. _state names the one wait that counts:
 * replacing or clearing it makes an older chain stop at its next answer.
 */
#include "platform/online/ServerPlayerAccount.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include "platform/online/HttpTransport.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"

namespace vestrel::platform {

namespace {

// Gives 32 random bytes as 64 hex digits, high half first, so 0xAF becomes "af". An empty result
// means the random source failed.
std::string RandomHex32() {
  unsigned char raw[32];
  if (RAND_bytes(raw, sizeof raw) != 1) return {};
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char b : raw) {
    out.push_back(HEX[b >> 4]);
    out.push_back(HEX[b & 15]);
  }
  return out;
}

}  // namespace

ServerPlayerAccount::ServerPlayerAccount(std::string serverUrl, HttpTransport& transport,
                                         std::function<bool(const std::string&)> openLink)
    : _url(std::move(serverUrl)), _transport(transport), _openLink(std::move(openLink)) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

bool ServerPlayerAccount::StartSignIn() {
  const std::string state = RandomHex32();
  if (state.empty()) {
    spdlog::error("no random source for the sign-in page");
    return false;
  }
  // Appended piece by piece: gcc 12 at -O3 misreads a chain of + here as an overlapping copy.
  _pageUrl = _url;
  _pageUrl.append(protocol::ACCOUNT_SIGN_IN_PAGE).append("?state=").append(state);
  if (!_openLink || !_openLink(_pageUrl)) {
    spdlog::error("the sign-in page could not be opened");
    return false;
  }
  // Set only after the page has opened, so a failed attempt leaves an earlier wait running.
  _state = state;
  // 600 * 1000 / 500 allows 1200 questions. The limit counts questions, not time, so slow answers
  // stretch the wait.
  Poll(state, PAGE_WAIT_SECONDS * 1000 / POLL_MS, true);
  return true;
}

void ServerPlayerAccount::Poll(std::string state, int remaining, bool first) {
  HttpCallSpec callSpec;
  callSpec.url = _url;
  callSpec.url.append(protocol::ACCOUNT_TOKEN).append("?state=").append(state);
  callSpec.delayMs = first ? 0 : POLL_MS;
  callSpec.timeoutMs = 5000;
  _transport.Send(callSpec, [this, alive = std::weak_ptr<bool>(_alive), state, remaining](HttpAnswer answer) {
    // A newer page, or a sign-out, ends this wait.
    if (alive.expired() || state != _state) return;
    // Anything but a 200 with a readable token, a failed connection included, counts as not ready
    // yet and uses up one question.
    if (answer.status == 200) {
      if (const auto res = protocol::Parse<protocol::AccountTokenResponse>(answer.body)) {
        // Cleared before signedIn is raised, so a handler that starts another sign-in keeps its
        // new state.
        _state.clear();
        _accessToken = res->accessToken;
        spdlog::info("player-account sign-in page completed");
        signedIn.Invoke();
        return;
      }
    }
    if (remaining <= 1) {
      _state.clear();
      spdlog::warn("the sign-in page was not completed in time");
      return;
    }
    Poll(state, remaining - 1, false);
  });
}

void ServerPlayerAccount::SignOut() {
  _accessToken.clear();
  _state.clear();
}

}  // namespace vestrel::platform
