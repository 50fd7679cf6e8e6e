/*
 * Turns guests and player accounts into platform players and hands out the tokens that the other
 * services accept. Guest and Account end in a session token, which lets a device come back, and a
 * short-lived access token, which Link, Me and SignOut ask for. SignedIn issues tokens for players
 * that already exist, while a new guest is written in a single store call. Tokens reach the store
 * only as hashes, so each lookup hashes the presented text first.
 */
#include "server/services/AuthService.h"

#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/security/Secrets.h"

namespace vestrel::server {

namespace {
// Gives ids of 24 hex digits.
constexpr std::size_t PLAYER_ID_BYTES = 12;
}

void AuthService::Register(Router& router) {
  const auto limit = protocol::MAX_REQUEST_BODY_BYTES;
  router.Add("POST", std::string(protocol::AUTH_GUEST), [this](const HttpRequest& r) { return Guest(r); }, limit);
  router.Add("POST", std::string(protocol::AUTH_ACCOUNT), [this](const HttpRequest& r) { return Account(r); }, limit);
  router.Add("POST", std::string(protocol::AUTH_LINK), [this](const HttpRequest& r) { return Link(r); }, limit);
  router.Add("GET", std::string(protocol::AUTH_ME), [this](const HttpRequest& r) { return Me(r); }, 0);
  router.Add("POST", std::string(protocol::AUTH_SIGN_OUT), [this](const HttpRequest& r) { return SignOut(r); }, limit);
}

// The player must already exist in the store. The reply also names the linked account, read fresh
// from the store, so Account must link before calling this.
HttpResponse AuthService::SignedIn(const std::string& playerId, std::string session) {
  auto& store = _context.store;
  const auto now = _context.clock.Now();
  // A returning guest passes its own session token and gets it back unchanged; only an empty one
  // leads to a new token. Sessions are stored with 0 where access tokens have an expiry time.
  if (session.empty()) {
    session = Secrets::NewToken();
    store.PutToken(Secrets::HashToken(session), TokenKind::Session, playerId, 0);
  }
  const std::string access = Secrets::NewToken();
  store.PutToken(Secrets::HashToken(access), TokenKind::Access, playerId, now + ACCESS_TOKEN_SECONDS);
  return Replies::Json(protocol::ToJson(protocol::SignInResponse{playerId, session, access, store.LinkedAccount(playerId)}));
}

HttpResponse AuthService::Guest(const HttpRequest& req) {
  // An empty body is read as an empty JSON object, which makes it a request for a new guest.
  const auto body = protocol::Parse<protocol::GuestSignInRequest>(req.body.empty() ? "{}" : req.body);
  if (!body) return Replies::BadRequest("want {\"sessionToken\": text} or an empty body");
  if (!body->sessionToken.empty()) {
    std::optional<std::string> player;
    // Text that does not have the form of a token skips the store and ends in the same 401 as an
    // unknown one.
    if (Secrets::LooksLikeToken(body->sessionToken))
      player = _context.store.FindToken(Secrets::HashToken(body->sessionToken), TokenKind::Session, _context.clock.Now());
    // Must not fall through to the code for new guests: the device would silently get another
    // player id and lose sight of its old player.
    if (!player) return Replies::Error(401, protocol::ErrorCode::SESSION_UNKNOWN, "this session token is not known");
    return SignedIn(*player, body->sessionToken);
  }
  // The new player and both its tokens in one commit: one flush to disk per new guest.
  const std::string playerId = Secrets::NewId(PLAYER_ID_BYTES);
  // The plain tokens are kept in locals because the reply needs them, while the store gets only
  // their hashes.
  const std::string session = Secrets::NewToken();
  const std::string access = Secrets::NewToken();
  const auto now = _context.clock.Now();
  _context.store.CreatePlayerWithTokens(playerId, now,
                                        {{Secrets::HashToken(session), TokenKind::Session, 0},
                                         {Secrets::HashToken(access), TokenKind::Access, now + ACCESS_TOKEN_SECONDS}});
  spdlog::debug("new guest player {}", playerId);
  return Replies::Json(protocol::ToJson(protocol::SignInResponse{playerId, session, access, ""}));
}

// Signs in with an account token from the sign-in page instead of a session. No access token is
// needed, since the account itself leads to the player.
HttpResponse AuthService::Account(const HttpRequest& req) {
  const auto body = protocol::Parse<protocol::AccountTokenRequest>(req.body);
  if (!body) return Replies::BadRequest("want {\"accessToken\": text}");
  auto& store = _context.store;
  std::optional<std::string> account;
  if (Secrets::LooksLikeToken(body->accessToken))
    account = store.FindToken(Secrets::HashToken(body->accessToken), TokenKind::AccountAccess, _context.clock.Now());
  if (!account) return Replies::Error(401, protocol::ErrorCode::INVALID_ACCESS_TOKEN, "the player-account token is not valid");
  // The empty session makes SignedIn create one, so each device that signs in by account gets a
  // session of its own.
  if (auto player = store.PlayerOfAccount(*account)) return SignedIn(*player, {});
  // A player account seen for the first time becomes a new player of its own.
  const std::string playerId = Secrets::NewId(PLAYER_ID_BYTES);
  // The player has to exist before Link, which reports NoSuchPlayer otherwise.
  store.CreatePlayer(playerId, _context.clock.Now());
  const auto linked = store.Link(playerId, *account);
  if (linked != LinkResult::Linked) {
    // Another request linked the account in between; sign in as that player.
    if (auto player = store.PlayerOfAccount(*account)) return SignedIn(*player, {});
    return Replies::Error(409, protocol::ErrorCode::ALREADY_LINKED, "the player account is linked to another player");
  }
  spdlog::info("new player {} for a player account", playerId);
  return SignedIn(playerId, {});
}

// Needs two proofs: the bearer token names the player, and the token in the body names the
// account. Unlike Account, it never creates a player and issues no new tokens.
HttpResponse AuthService::Link(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  const auto body = protocol::Parse<protocol::AccountTokenRequest>(req.body);
  if (!body) return Replies::BadRequest("want {\"accessToken\": text}");
  auto& store = _context.store;
  std::optional<std::string> account;
  if (Secrets::LooksLikeToken(body->accessToken))
    account = store.FindToken(Secrets::HashToken(body->accessToken), TokenKind::AccountAccess, _context.clock.Now());
  if (!account) return Replies::Error(401, protocol::ErrorCode::INVALID_ACCESS_TOKEN, "the player-account token is not valid");
  switch (store.Link(*player, *account)) {
    // Linking the same pair again counts as success, so a client that missed the first reply can
    // repeat the request.
    case LinkResult::Linked:
    case LinkResult::AlreadyThisPlayer:
      spdlog::info("player {} linked to a player account", *player);
      return Replies::Json(protocol::ToJson(protocol::PlayerInfoResponse{*player, *account}));
    case LinkResult::AccountTaken:
      return Replies::Error(409, protocol::ErrorCode::ALREADY_LINKED, "the player account is linked to another player");
    case LinkResult::PlayerTaken:
      return Replies::Error(409, protocol::ErrorCode::PLAYER_ALREADY_LINKED, "this player has another player account");
    // The access token was accepted but its player is not in the store, so the answer is the 401
    // below, as for a bad token.
    case LinkResult::NoSuchPlayer:
      break;
  }
  return Replies::Unauthorized();
}

// Issues nothing, so a client can use it to test whether its access token still works.
HttpResponse AuthService::Me(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  return Replies::Json(protocol::ToJson(protocol::PlayerInfoResponse{*player, _context.store.LinkedAccount(*player)}));
}

// Authenticates first, so an unknown token gets 401 and not a 204 that suggests something was
// ended.
HttpResponse AuthService::SignOut(const HttpRequest& req) {
  const auto player = _context.Authenticate(req, TokenKind::Access);
  if (!player) return Replies::Unauthorized();
  // Ends this sign-in only; the device's session token stays, so the guest can come back.
  _context.store.DeleteToken(Secrets::HashToken(req.bearer));
  return Replies::NoContent();
}

}  // namespace vestrel::server
