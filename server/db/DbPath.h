#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::server::db {

// A path of the realtime database: keys separated by '/'. The root is the empty path.
using DbPath = std::vector<std::string>;

struct DbPathLimits {
  static constexpr std::size_t MAX_DEPTH = 32;
  static constexpr std::size_t MAX_KEY_BYTES = 768;
};

// A key is 1 to 768 bytes without '/', '.', '#', '$', '[', ']' or control characters.
bool IsValidKey(std::string_view key);
// "a/b/c" (leading and trailing slashes ignored, empty segments refused); none when a key is bad
// or the path is too deep.
std::optional<DbPath> ParsePath(std::string_view text);
std::string JoinPath(const DbPath& path);
// True when ancestor is path itself or lies above it.
bool IsPrefixOf(const DbPath& ancestor, const DbPath& path);

}  // namespace vestrel::server::db
