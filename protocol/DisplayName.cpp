/*
 * Decodes a name one code point at a time and stops at the first that is malformed or refused. The
 * length limits and the space test at both ends work on decoded characters, so sixteen three-byte
 * characters, 48 bytes, still fit.
 */
#include "protocol/DisplayName.h"

#include <cstdint>

namespace vestrel::protocol {

namespace {

// Next code point of s from i, or -1 when the bytes there are not valid UTF-8.
long NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  long cp = 0;
  if (b0 < 0x80) {
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return -1;
  }
  if (i + extra >= s.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr long MIN_FOR[] = {0, 0x80, 0x800, 0x10000};
  // Refuses spellings longer than needed: C0 BC would decode to 0x3C, '<', which is below the
  // two-byte minimum of 0x80.
  if (cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += 1 + extra;
  return cp;
}

bool IsRefused(long cp) {
  // Zero-width and text-direction characters are refused as well, since they do not show in the
  // name.
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == '<' || cp == '>' ||
         cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E);
}

bool IsSpace(long cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000; }

}  // namespace

bool IsValidDisplayName(std::string_view name) {
  int count = 0;
  long first = -1;
  long last = -1;
  for (std::size_t i = 0; i < name.size();) {
    const long cp = NextCodePoint(name, i);
    if (cp < 0 || IsRefused(cp)) return false;
    if (first < 0) first = cp;
    last = cp;
    if (++count > MAX_DISPLAY_NAME_LENGTH) return false;
  }
  if (count < MIN_DISPLAY_NAME_LENGTH) return false;
  return !IsSpace(first) && !IsSpace(last);
}

}  // namespace vestrel::protocol
