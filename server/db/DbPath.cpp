/*
 * Checks database keys and converts between path text and lists of keys. ParsePath passes each
 * segment through IsValidKey, while JoinPath checks nothing and relies on keys that are already
 * valid.
 */
#include "server/db/DbPath.h"

namespace vestrel::server::db {

bool IsValidKey(std::string_view key) {
  if (key.empty() || key.size() > DbPathLimits::MAX_KEY_BYTES) return false;
  for (const char ch : key) {
    // As a signed char, a byte above 0x7f would be negative and fall under the control character
    // test; unsigned, UTF-8 keys pass.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '.' || ch == '#' || ch == '$' || ch == '[' || ch == ']') {
      return false;
    }
  }
  return true;
}

std::optional<DbPath> ParsePath(std::string_view text) {
  while (!text.empty() && text.front() == '/') text.remove_prefix(1);
  while (!text.empty() && text.back() == '/') text.remove_suffix(1);
  DbPath path;
  // Nothing left means the root, so "" and "/" both give an empty path.
  if (text.empty()) return path;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    const std::string_view key = text.substr(start, slash == std::string_view::npos ? text.npos : slash - start);
    // Also refuses an empty segment: "/a/b/" gives a and b, but "a//b" fails.
    if (!IsValidKey(key)) return std::nullopt;
    path.emplace_back(key);
    if (path.size() > DbPathLimits::MAX_DEPTH) return std::nullopt;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path;
}

std::string JoinPath(const DbPath& path) {
  std::string text;
  for (const auto& key : path) {
    if (!text.empty()) text += '/';
    text += key;
  }
  return text;
}

// Compares whole keys, so "a/b" is no prefix of "a/bc".
bool IsPrefixOf(const DbPath& ancestor, const DbPath& path) {
  if (ancestor.size() > path.size()) return false;
  for (std::size_t i = 0; i < ancestor.size(); ++i) {
    if (ancestor[i] != path[i]) return false;
  }
  return true;
}

}  // namespace vestrel::server::db
