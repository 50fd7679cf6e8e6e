#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"

namespace vestrel::server {

// The player-account sign-in page the game opens in the system browser, with the game's random
// state nonce in its address: a password form that signs in to (or creates) a player account and
// leaves behind, for that state, an access token the game fetches once from ACCOUNT_TOKEN.
class AccountPageService final : public Service {
public:
  static constexpr std::int64_t PENDING_SECONDS = 10 * 60;
  static constexpr std::int64_t ACCOUNT_TOKEN_SECONDS = 10 * 60;

  explicit AccountPageService(ServerContext& context) : _context(context) {}
  void Register(Router& router) override;

  // Letters, digits, '.', '_' and '-', 3 to 32 of them.
  static bool IsValidUsername(std::string_view name);
  static bool IsValidPassword(std::string_view password);

private:
  HttpResponse Page(const HttpRequest& req);
  HttpResponse Submit(const HttpRequest& req);
  HttpResponse Token(const HttpRequest& req);

  ServerContext& _context;
};

}  // namespace vestrel::server
