#pragma once

#include <cstddef>
#include <string_view>

// The realtime database's addresses on the game's own server, and the arena routes beside it.
namespace vestrel::protocol {

// DB_PREFIX + path: GET (one-time read; ?orderBy=CHILD, ?counts=1, ?etag=1), PUT (raw JSON write;
// ?ifMatch=ETAG makes it a compare-and-set), PATCH (multi-path update), DELETE.
inline constexpr std::string_view DB_PREFIX = "/v1/db/";
// The WebSocket of value listeners.
inline constexpr std::string_view DB_LISTEN = "/v1/db-listen";

// POST: the caller's bucket of this week, chosen (and entered) on the server.
inline constexpr std::string_view ARENA_JOIN = "/v1/arena/join";
// POST: a scored battle's result; the server works out and applies both changes, once per battle.
inline constexpr std::string_view ARENA_RESULT = "/v1/arena/result";
// POST: last week's rank reward of the caller, worked out from the stored bucket and paid once.
inline constexpr std::string_view ARENA_WEEKLY_REWARD = "/v1/arena/weekly-reward";

inline constexpr std::size_t MAX_DB_WRITE_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_LISTENERS_PER_CONNECTION = 64;

// Error codes of the database routes (beside the server's own).
inline constexpr std::string_view DB_PERMISSION_DENIED = "PERMISSION_DENIED";
inline constexpr std::string_view DB_CONFLICT = "CONFLICT";
inline constexpr std::string_view ARENA_WEEK_OVER = "WEEK_OVER";
inline constexpr std::string_view ARENA_NOT_IN_BUCKET = "NOT_IN_BUCKET";

}  // namespace vestrel::protocol
