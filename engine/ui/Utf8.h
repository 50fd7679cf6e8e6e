#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back, for editing text a character at a time. Malformed bytes
// decode as U+FFFD each, so a broken string never stops an edit.
class Utf8 {
public:
  static std::u32string Decode(std::string_view utf8);
  static std::string Encode(std::u32string_view codePoints);
  static void Append(std::string& out, char32_t codePoint);
  static std::size_t Length(std::string_view utf8) { return Decode(utf8).size(); }
};

}  // namespace engine
