#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace vestrel::platform {

// Standard base64 (RFC 4648 alphabet, "=" padding) through OpenSSL.
class Base64 {
public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // None when the text is not base64: a character outside the alphabet, a length that is not a
  // multiple of 4, or misplaced padding. Whitespace anywhere (a hand-edited line end) is ignored.
  static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace vestrel::platform
