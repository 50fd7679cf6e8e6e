#pragma once

#include <cstddef>
#include <string_view>

// The addresses and limits of the game's own online server, spoken by the server and by the
// game's network clients alike.
namespace vestrel::protocol {

inline constexpr std::string_view TIME = "/time";

inline constexpr std::string_view AUTH_GUEST = "/v1/auth/guest";
inline constexpr std::string_view AUTH_ACCOUNT = "/v1/auth/account";
inline constexpr std::string_view AUTH_LINK = "/v1/auth/link";
inline constexpr std::string_view AUTH_ME = "/v1/auth/me";
inline constexpr std::string_view AUTH_SIGN_OUT = "/v1/auth/signout";

// The player-account sign-in page (opened in the system browser) and the game's poll for the
// access token the page leaves behind for its state.
inline constexpr std::string_view ACCOUNT_SIGN_IN_PAGE = "/account/signin";
inline constexpr std::string_view ACCOUNT_TOKEN = "/account/token";

// Cloud key-value store: CLOUD_PREFIX + key, and CLOUD_PREFIX without a key lists the keys.
inline constexpr std::string_view CLOUD_PREFIX = "/v1/cloud/";
inline constexpr std::string_view CLOUD_LIST = "/v1/cloud";

inline constexpr std::string_view DB_SIGN_UP = "/v1/dbauth/signup";
inline constexpr std::string_view DB_SIGN_IN = "/v1/dbauth/signin";
inline constexpr std::string_view DB_EXCHANGE = "/v1/dbauth/exchange";
inline constexpr std::string_view DB_PROFILE = "/v1/dbauth/profile";
inline constexpr std::string_view DB_USER = "/v1/dbauth/user";

inline constexpr std::string_view ADMIN_CLOCK = "/admin/clock";

// Body sizes the server accepts: a cloud value (a whole save) and everything else.
inline constexpr std::size_t MAX_CLOUD_VALUE_BYTES = 8 * 1024 * 1024;
inline constexpr std::size_t MAX_REQUEST_BODY_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_CLOUD_KEY_LENGTH = 255;
inline constexpr std::size_t MAX_CLOUD_KEYS_PER_PLAYER = 64;

// A state nonce and every token are 32 random bytes written as 64 hex digits.
inline constexpr std::size_t TOKEN_HEX_LENGTH = 64;

}  // namespace vestrel::protocol

namespace vestrel::protocol {

// The mail domain of hosted-database accounts: a database user's e-mail is the platform player id
// (or the id, "_" and a number) followed by this.
inline constexpr std::string_view DB_MAIL_DOMAIN = "@players.vestrel.invalid";

}  // namespace vestrel::protocol
