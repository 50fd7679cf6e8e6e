/*
 * Manages the database users that belong to platform players. SignUp and Exchange start from a
 * platform access token and SignIn from e-mail and password; all three end in Issued, which
 * creates a DatabaseId token. Profile, GetUser and DeleteUser accept only that kind of token, and
 * for them Authenticate yields a database uid, not a player id. One player may own several users,
 * told apart by the number in their e-mail.
 */
#include "server/services/DbAuthService.h"

#include <spdlog/spdlog.h>

#include "protocol/DisplayName.h"
#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/security/Secrets.h"

namespace vestrel::server {

namespace {
// Checked at sign-up only; SignIn just compares against the stored hash.
constexpr std::size_t MIN_PASSWORD = 8;
constexpr std::size_t MAX_PASSWORD = 128;
}  // namespace

// Cuts off the domain and compares the rest with the player id. For the player ab12, the local
// parts ab12, ab12_7 and ab12_-7 pass, while ab12_, ab12_- and ab123 fail.
bool DbAuthService::IsEmailOfPlayer(std::string_view email, std::string_view playerId) {
  const auto domain = protocol::DB_MAIL_DOMAIN;
  // An empty player id is refused because any local part would start with it. The size test also
  // keeps the subtraction from wrapping below zero.
  if (playerId.empty() || email.size() <= domain.size() || email.substr(email.size() - domain.size()) != domain) return false;
  const auto local = email.substr(0, email.size() - domain.size());
  if (local == playerId) return true;
  // The minimum of id length plus 2 leaves room for '_' and one more character, so the index here
  // and number.front() below stay in range.
  if (local.size() < playerId.size() + 2 || local.substr(0, playerId.size()) != playerId || local[playerId.size()] != '_')
    return false;
  auto number = local.substr(playerId.size() + 1);
  if (number.front() == '-') number.remove_prefix(1);
  // Catches a lone '-', which is empty once the sign is removed. At most 10 digits are allowed,
  // not counting the sign; the value itself is not checked against any integer range.
  if (number.empty() || number.size() > 10) return false;
  for (const char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

// SignUp and SignIn run argon2id and so use the Hashing lane. Exchange also issues a token but
// never touches a password.
void DbAuthService::Register(Router& router) {
  const auto limit = protocol::MAX_REQUEST_BODY_BYTES;
  router.Add("POST", std::string(protocol::DB_SIGN_UP), [this](const HttpRequest& r) { return SignUp(r); }, limit,
             Router::Lane::Hashing);
  router.Add("POST", std::string(protocol::DB_SIGN_IN), [this](const HttpRequest& r) { return SignIn(r); }, limit,
             Router::Lane::Hashing);
  router.Add("POST", std::string(protocol::DB_EXCHANGE), [this](const HttpRequest& r) { return Exchange(r); }, limit);
  router.Add("POST", std::string(protocol::DB_PROFILE), [this](const HttpRequest& r) { return Profile(r); }, limit);
  router.Add("GET", std::string(protocol::DB_USER), [this](const HttpRequest& r) { return GetUser(r); }, 0);
  router.Add("DELETE", std::string(protocol::DB_USER), [this](const HttpRequest& r) { return DeleteUser(r); }, 0);
}

// The caller must have proved its right to this user already; nothing is checked here. The plain
// token appears only in this reply.
HttpResponse DbAuthService::Issued(const DbUserRecord& user) {
  const std::string token = Secrets::NewToken();
  _context.store.PutToken(Secrets::HashToken(token), TokenKind::DatabaseId, user.uid, _context.clock.Now() + ID_TOKEN_SECONDS);
  return Replies::Json(protocol::ToJson(protocol::DbUserResponse{user.uid, user.displayName, token, user.email}));
}

HttpResponse DbAuthService::SignUp(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const auto body = protocol::Parse<protocol::DbCredentialsRequest>(req.body);
  if (!body) return Replies::BadRequest("want {\"email\": text, \"password\": text}");
  if (body->password.size() < MIN_PASSWORD || body->password.size() > MAX_PASSWORD)
    return Replies::BadRequest("a password has 8 to 128 characters");
  // Stands before the hashing, so a foreign address is refused without that cost.
  if (!IsEmailOfPlayer(body->email, *player))
    return Replies::Error(403, protocol::ErrorCode::FORBIDDEN, "a database user takes the e-mail of the signed-in player");
  const std::string hash = Secrets::HashPassword(body->password);
  if (hash.empty()) return Replies::Error(500, protocol::ErrorCode::INTERNAL, "the server could not do this");
  // The display name starts empty and is set later through Profile. The player id stored here is
  // what lets Exchange find the user again.
  DbUserRecord user{Secrets::NewId(14), body->email, hash, "", *player};
  if (!_context.store.CreateDbUser(user))
    return Replies::Error(409, protocol::ErrorCode::EMAIL_EXISTS, "a database user has this e-mail already");
  spdlog::info("new database user {} of player {}", user.uid, *player);
  return Issued(user);
}

// Needs no platform session: the e-mail and password are the whole proof.
HttpResponse DbAuthService::SignIn(const HttpRequest& req) {
  const auto body = protocol::Parse<protocol::DbCredentialsRequest>(req.body);
  if (!body) return Replies::BadRequest("want {\"email\": text, \"password\": text}");
  const auto user = _context.store.FindDbUserByEmail(body->email);
  // The user must be tested first, since there is no hash to verify without one. Both cases give
  // the same error.
  if (!user || !Secrets::VerifyPassword(user->passwordHash, body->password))
    return Replies::Error(401, protocol::ErrorCode::INVALID_CREDENTIALS, "the e-mail or the password is wrong");
  return Issued(*user);
}

// The access token stands in for the password, so any password in the body is ignored.
HttpResponse DbAuthService::Exchange(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  // An empty body is replaced by empty credentials. A body that does not parse is not an error
  // here either; it counts as naming no e-mail.
  const auto body = protocol::Parse<protocol::DbCredentialsRequest>(req.body.empty() ? R"({"email":"","password":""})" : req.body);
  const auto users = _context.store.DbUsersOfPlayer(*player);
  if (users.empty()) return Replies::Error(404, protocol::ErrorCode::NO_DATABASE_USER, "this player has no database user");
  // The user of the given e-mail when it is one of the player's, else the player's first one.
  if (body && !body->email.empty())
    for (const auto& u : users)
      if (u.email == body->email) return Issued(u);
  // front() is valid because an empty list was answered with 404 above.
  return Issued(users.front());
}

HttpResponse DbAuthService::Profile(const HttpRequest& req) {
  const auto uid = _context.Authenticate(req, TokenKind::DatabaseId);
  if (!uid) return Replies::Unauthorized();
  const auto body = protocol::Parse<protocol::DbProfileRequest>(req.body);
  if (!body) return Replies::BadRequest("want {\"displayName\": text}");
  if (!protocol::IsValidDisplayName(body->displayName))
    return Replies::Error(400, protocol::ErrorCode::INVALID_DISPLAY_NAME,
                          "a display name has 3 to 16 printable characters, no '<' or '>'");
  // A token can be accepted although its user is gone, for instance when a delete comes in
  // between. That is answered with 401, as if the token were unknown.
  if (!_context.store.SetDbUserDisplayName(*uid, body->displayName)) return Replies::Unauthorized();
  auto user = _context.store.FindDbUser(*uid);
  if (!user) return Replies::Unauthorized();
  // The token field stays empty because no new one is issued; the client goes on using the one it
  // sent.
  return Replies::Json(protocol::ToJson(protocol::DbUserResponse{user->uid, user->displayName, "", user->email}));
}

HttpResponse DbAuthService::GetUser(const HttpRequest& req) {
  const auto uid = _context.Authenticate(req, TokenKind::DatabaseId);
  if (!uid) return Replies::Unauthorized();
  auto user = _context.store.FindDbUser(*uid);
  if (!user) return Replies::Unauthorized();
  return Replies::Json(protocol::ToJson(protocol::DbUserResponse{user->uid, user->displayName, "", user->email}));
}

// The uid comes from the token alone, so a caller can delete only the user it is signed in as.
HttpResponse DbAuthService::DeleteUser(const HttpRequest& req) {
  const auto uid = _context.Authenticate(req, TokenKind::DatabaseId);
  if (!uid) return Replies::Unauthorized();
  _context.store.DeleteDbUser(*uid);
  spdlog::info("database user {} deleted", *uid);
  return Replies::NoContent();
}

}  // namespace vestrel::server
