#include "engine/resources/JsonText.h"

#include <fmt/format.h>

#include <cstddef>

namespace engine {
namespace {

struct Position {
  std::size_t line = 1;
  std::size_t column = 1;
};

// Line and column of a byte offset; the column counts bytes, as an editor's status bar of a plain
// ASCII file does.
Position PositionOf(std::string_view text, std::size_t offset) {
  Position position;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return position;
}

// The offset of the first bracket that opens a level deeper than maxDepth; none when none does.
std::optional<std::size_t> TooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      const auto end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const auto end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        return i;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

JsonText::Result JsonText::Parse(std::string_view text) {
  Result result;
  if (const auto deep = TooDeep(text, MAX_DEPTH)) {
    const Position at = PositionOf(text, *deep);
    result.error = fmt::format("line {}, column {}: nested deeper than {} levels", at.line, at.column, MAX_DEPTH);
    return result;
  }
  try {
    result.json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts the byte it stopped at from 1.
    const Position at = PositionOf(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    const auto detail = what.find(": ");
    result.error = fmt::format("line {}, column {}: not valid JSON ({})", at.line, at.column,
                               detail == std::string::npos ? what : what.substr(detail + 2));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double ("1e400"): the message quotes the number, which places it.
    const std::string what = e.what();
    const auto open = what.find('\'');
    const auto close = open == std::string::npos ? std::string::npos : what.find('\'', open + 1);
    const auto found = close == std::string::npos ? std::string_view::npos : text.find(what.substr(open + 1, close - open - 1));
    const Position at = PositionOf(text, found == std::string_view::npos ? 0 : found);
    result.json.reset();
    result.error = fmt::format("line {}, column {}: not valid JSON ({})", at.line, at.column,
                               what.substr(what.find(']') == std::string::npos ? 0 : what.find(']') + 2));
  }
  return result;
}

}  // namespace engine
