#pragma once

#include <string_view>

namespace vestrel::platform {

class Utf8 {
public:
  // Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
  // beyond U+10FFFF.
  static bool IsValid(std::string_view bytes);
};

}  // namespace vestrel::platform
