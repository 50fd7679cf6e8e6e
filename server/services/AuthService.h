#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"

namespace vestrel::server {

// Platform players and their sign-in: guests (a returning guest signs in again with its session
// token and keeps its id), sign-in and linking with a player account's access token from the
// sign-in page, who-am-I and sign-out.
class AuthService final : public Service {
public:
  static constexpr std::int64_t ACCESS_TOKEN_SECONDS = 7 * 24 * 3600;

  explicit AuthService(ServerContext& context) : _context(context) {}
  void Register(Router& router) override;

private:
  HttpResponse Guest(const HttpRequest& req);
  HttpResponse Account(const HttpRequest& req);
  HttpResponse Link(const HttpRequest& req);
  HttpResponse Me(const HttpRequest& req);
  HttpResponse SignOut(const HttpRequest& req);
  // A new access token for the player, and a new session token when `session` is empty.
  HttpResponse SignedIn(const std::string& playerId, std::string session);

  ServerContext& _context;
};

}  // namespace vestrel::server
