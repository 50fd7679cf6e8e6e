#pragma once

#include <string_view>

namespace vestrel::protocol {

// The fixed codes of the server's error answers, body {"error": CODE, "message": TEXT}. The HTTP
// status says the class (400 malformed, 401 no or bad token, 403 refused, 404, 409 conflict, 413
// too big); the code says which case, and clients branch on the code only.
namespace ErrorCode {
inline constexpr std::string_view BAD_REQUEST = "BAD_REQUEST";
inline constexpr std::string_view UNAUTHORIZED = "UNAUTHORIZED";
inline constexpr std::string_view FORBIDDEN = "FORBIDDEN";
inline constexpr std::string_view NOT_FOUND = "NOT_FOUND";
inline constexpr std::string_view TOO_LARGE = "TOO_LARGE";
inline constexpr std::string_view INTERNAL = "INTERNAL";
// 503: the server could not do it in time (the call may be tried again).
inline constexpr std::string_view UNAVAILABLE = "UNAVAILABLE";
// A returning guest's session token that the server does not know.
inline constexpr std::string_view SESSION_UNKNOWN = "SESSION_UNKNOWN";
// The player account is linked to another player already.
inline constexpr std::string_view ALREADY_LINKED = "ALREADY_LINKED";
// This player is linked to another player account already.
inline constexpr std::string_view PLAYER_ALREADY_LINKED = "PLAYER_ALREADY_LINKED";
inline constexpr std::string_view INVALID_ACCESS_TOKEN = "INVALID_ACCESS_TOKEN";
inline constexpr std::string_view EMAIL_EXISTS = "EMAIL_EXISTS";
inline constexpr std::string_view INVALID_CREDENTIALS = "INVALID_CREDENTIALS";
inline constexpr std::string_view INVALID_DISPLAY_NAME = "INVALID_DISPLAY_NAME";
inline constexpr std::string_view NO_DATABASE_USER = "NO_DATABASE_USER";
inline constexpr std::string_view TOO_MANY_KEYS = "TOO_MANY_KEYS";
}  // namespace ErrorCode

}  // namespace vestrel::protocol
