#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"

namespace vestrel::server {

// The hosted database's own user accounts (e-mail and password, a public display name). A user is
// created only for a signed-in platform player and only with that player's e-mail
// (<playerId>@domain or <playerId>_<number>@domain), so nobody can take another player's address
// first. A player's device that lacks the password (a cloud copy from another device) signs in to
// its users through the platform session (exchange).
class DbAuthService final : public Service {
public:
  static constexpr std::int64_t ID_TOKEN_SECONDS = 7 * 24 * 3600;

  explicit DbAuthService(ServerContext& context) : _context(context) {}
  void Register(Router& router) override;

  // True when the e-mail is one the player may create.
  static bool IsEmailOfPlayer(std::string_view email, std::string_view playerId);

private:
  HttpResponse SignUp(const HttpRequest& req);
  HttpResponse SignIn(const HttpRequest& req);
  HttpResponse Exchange(const HttpRequest& req);
  HttpResponse Profile(const HttpRequest& req);
  HttpResponse GetUser(const HttpRequest& req);
  HttpResponse DeleteUser(const HttpRequest& req);
  HttpResponse Issued(const DbUserRecord& user);

  ServerContext& _context;
};

}  // namespace vestrel::server
