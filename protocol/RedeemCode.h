#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Redeemable codes and account deletion on the game's own server.
namespace vestrel::protocol {

// A code is 4 to 20 of A-Z and 0-9. It becomes a database path segment, so nothing else ever
// reaches the server: the game checks before it asks, and the server refuses any other segment.
inline constexpr std::size_t REDEEM_CODE_MIN_LENGTH = 4;
inline constexpr std::size_t REDEEM_CODE_MAX_LENGTH = 20;

// POST {"code"} with a database id token: the code's record, redeemed once per player.
inline constexpr std::string_view CODES_REDEEM = "/v1/codes/redeem";
// DELETE with the platform access token: the caller's player and everything it owns.
inline constexpr std::string_view ACCOUNT_DELETE = "/v1/account";

// Database nodes: the codes (admin-written) and each player's redeemed codes (server-written).
inline constexpr std::string_view REDEEMABLE_CODES_NODE = "redeemableCodes";
inline constexpr std::string_view REDEEMED_CODES_NODE = "redeemedCodes";

inline constexpr std::string_view CODE_INVALID = "CODE_INVALID";
inline constexpr std::string_view CODE_UNKNOWN = "CODE_UNKNOWN";
inline constexpr std::string_view CODE_NOT_AVAILABLE = "CODE_NOT_AVAILABLE";
inline constexpr std::string_view CODE_ALREADY_REDEEMED = "CODE_ALREADY_REDEEMED";

// True for 4 to 20 characters, each A-Z or 0-9.
bool IsRedeemCode(std::string_view code);
// ASCII letters upper-cased, every other byte kept (so a non-ASCII code stays refused).
std::string UpperCaseCode(std::string_view typed);

}  // namespace vestrel::protocol
