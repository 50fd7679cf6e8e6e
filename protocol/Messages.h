#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Request and answer bodies of the server's JSON routes. Each has ToJson and a strict FromJson
// that gives none for a body of the wrong shape (a missing or mistyped field), so neither side
// ever reads a half-formed message.
namespace vestrel::protocol {

// POST AUTH_GUEST. sessionToken empty: a new guest.
struct GuestSignInRequest {
  std::string sessionToken;
};

// POST AUTH_ACCOUNT and POST AUTH_LINK: the player-account access token from the sign-in page.
struct AccountTokenRequest {
  std::string accessToken;
};

// The answer of every platform sign-in: who the player is, the long-lived session token (kept by
// the device to sign the same guest in again) and the bearer token of this sign-in.
struct SignInResponse {
  std::string playerId;
  std::string sessionToken;
  std::string accessToken;
  std::string linkedAccountId;  // empty when no player account is linked
};

// GET AUTH_ME and the answer of AUTH_LINK.
struct PlayerInfoResponse {
  std::string playerId;
  std::string linkedAccountId;
};

// GET ACCOUNT_TOKEN?state=... once the page is done.
struct AccountTokenResponse {
  std::string accessToken;
};

// POST DB_SIGN_UP and DB_SIGN_IN.
struct DbCredentialsRequest {
  std::string email;
  std::string password;
};

// POST DB_PROFILE.
struct DbProfileRequest {
  std::string displayName;
};

// Answer of DB_SIGN_UP, DB_SIGN_IN, DB_EXCHANGE and DB_PROFILE: the database user and the bearer
// token for the database's own routes.
struct DbUserResponse {
  std::string uid;
  std::string displayName;
  std::string idToken;
  std::string email;
};

// POST ADMIN_CLOCK.
struct ClockRequest {
  long long offsetSeconds = 0;
};

// Every error answer.
struct ErrorResponse {
  std::string error;
  std::string message;
};

// GET CLOUD_LIST.
struct CloudKeysResponse {
  std::vector<std::string> keys;
};

nlohmann::json ToJson(const GuestSignInRequest& m);
nlohmann::json ToJson(const AccountTokenRequest& m);
nlohmann::json ToJson(const SignInResponse& m);
nlohmann::json ToJson(const PlayerInfoResponse& m);
nlohmann::json ToJson(const AccountTokenResponse& m);
nlohmann::json ToJson(const DbCredentialsRequest& m);
nlohmann::json ToJson(const DbProfileRequest& m);
nlohmann::json ToJson(const DbUserResponse& m);
nlohmann::json ToJson(const ClockRequest& m);
nlohmann::json ToJson(const ErrorResponse& m);
nlohmann::json ToJson(const CloudKeysResponse& m);

template <class T>
std::optional<T> FromJson(const nlohmann::json& j);

// Parses a body; none when it is not JSON or not of that shape.
template <class T>
std::optional<T> Parse(const std::string& body) {
  auto j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return FromJson<T>(j);
}

}  // namespace vestrel::protocol
