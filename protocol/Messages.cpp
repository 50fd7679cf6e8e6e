/*
 * Turns the message structs into JSON objects and back. Parse hands a parsed body to the FromJson
 * of the type asked for, which first requires an object and then fills a local message field by
 * field. A field that fails its check gives nullopt, so a partly filled message never leaves this
 * code. Keys not looked up here are ignored, and an empty string counts as present, so callers
 * judge the values themselves.
 */
#include "protocol/Messages.h"

namespace vestrel::protocol {

namespace {

using nlohmann::json;

// A missing key returns the optional flag and leaves out untouched, so an optional field keeps its
// empty default. A key that is present must hold a string even when optional:
// {"linkedAccountId":null} is refused, while leaving the key out passes.
bool Text(const json& j, const char* key, std::string& out, bool optional = false) {
  const auto it = j.find(key);
  if (it == j.end()) return optional;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

// The outer braces matter even for a single field: nlohmann makes an object from a list of pairs
// that each start with a string, while {"sessionToken", x} alone would become a two-element array.
json ToJson(const GuestSignInRequest& m) { return {{"sessionToken", m.sessionToken}}; }
json ToJson(const AccountTokenRequest& m) { return {{"accessToken", m.accessToken}}; }
json ToJson(const SignInResponse& m) {
  return {{"playerId", m.playerId},
          {"sessionToken", m.sessionToken},
          {"accessToken", m.accessToken},
          {"linkedAccountId", m.linkedAccountId}};
}
json ToJson(const PlayerInfoResponse& m) { return {{"playerId", m.playerId}, {"linkedAccountId", m.linkedAccountId}}; }
json ToJson(const AccountTokenResponse& m) { return {{"accessToken", m.accessToken}}; }
json ToJson(const DbCredentialsRequest& m) { return {{"email", m.email}, {"password", m.password}}; }
json ToJson(const DbProfileRequest& m) { return {{"displayName", m.displayName}}; }
json ToJson(const DbUserResponse& m) {
  return {{"uid", m.uid}, {"displayName", m.displayName}, {"idToken", m.idToken}, {"email", m.email}};
}
json ToJson(const ClockRequest& m) { return {{"offsetSeconds", m.offsetSeconds}}; }
json ToJson(const ErrorResponse& m) { return {{"error", m.error}, {"message", m.message}}; }
json ToJson(const CloudKeysResponse& m) { return {{"keys", m.keys}}; }

template <>
std::optional<GuestSignInRequest> FromJson(const json& j) {
  GuestSignInRequest m;
  // The only field is optional and find on a non-object reports a missing key, so without the
  // object check a body of [] or 5 would pass as a new guest. {} does pass.
  if (!j.is_object() || !Text(j, "sessionToken", m.sessionToken, true)) return std::nullopt;
  return m;
}

template <>
std::optional<AccountTokenRequest> FromJson(const json& j) {
  AccountTokenRequest m;
  if (!j.is_object() || !Text(j, "accessToken", m.accessToken)) return std::nullopt;
  return m;
}

template <>
std::optional<SignInResponse> FromJson(const json& j) {
  SignInResponse m;
  if (!j.is_object() || !Text(j, "playerId", m.playerId) || !Text(j, "sessionToken", m.sessionToken) ||
      !Text(j, "accessToken", m.accessToken) || !Text(j, "linkedAccountId", m.linkedAccountId, true))
    return std::nullopt;
  return m;
}

template <>
std::optional<PlayerInfoResponse> FromJson(const json& j) {
  PlayerInfoResponse m;
  if (!j.is_object() || !Text(j, "playerId", m.playerId) || !Text(j, "linkedAccountId", m.linkedAccountId, true))
    return std::nullopt;
  return m;
}

template <>
std::optional<AccountTokenResponse> FromJson(const json& j) {
  AccountTokenResponse m;
  if (!j.is_object() || !Text(j, "accessToken", m.accessToken)) return std::nullopt;
  return m;
}

template <>
std::optional<DbCredentialsRequest> FromJson(const json& j) {
  DbCredentialsRequest m;
  if (!j.is_object() || !Text(j, "email", m.email) || !Text(j, "password", m.password)) return std::nullopt;
  return m;
}

template <>
std::optional<DbProfileRequest> FromJson(const json& j) {
  DbProfileRequest m;
  if (!j.is_object() || !Text(j, "displayName", m.displayName)) return std::nullopt;
  return m;
}

template <>
std::optional<DbUserResponse> FromJson(const json& j) {
  DbUserResponse m;
  if (!j.is_object() || !Text(j, "uid", m.uid) || !Text(j, "displayName", m.displayName, true) ||
      !Text(j, "idToken", m.idToken) || !Text(j, "email", m.email, true))
    return std::nullopt;
  return m;
}

template <>
std::optional<ClockRequest> FromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find("offsetSeconds");
  // Checked before get, which would convert a fraction by cutting it: 1.5 is refused here rather
  // than read as 1, and so is "60" in quotes. Negative integers pass.
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return ClockRequest{it->get<long long>()};
}

template <>
std::optional<ErrorResponse> FromJson(const json& j) {
  ErrorResponse m;
  if (!j.is_object() || !Text(j, "error", m.error) || !Text(j, "message", m.message, true)) return std::nullopt;
  return m;
}

template <>
std::optional<CloudKeysResponse> FromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto it = j.find("keys");
  if (it == j.end() || !it->is_array()) return std::nullopt;
  CloudKeysResponse m;
  for (const auto& k : *it) {
    // One wrong element refuses the whole list: ["a",1] gives nullopt, not ["a"]. An empty array
    // is valid and gives no keys.
    if (!k.is_string()) return std::nullopt;
    m.keys.push_back(k.get<std::string>());
  }
  return m;
}

}  // namespace vestrel::protocol
