/*
 * Converts colours to and from hex text and adds the clamped blend and the tolerant comparison.
 * Text is read through 0..255 integers and written back through ToByte, so a round trip keeps 8
 * bits per channel.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping first keeps each channel at two hex digits. 0.5 gives 127.5, which rounds to 128, or
// "80".
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  int bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex(bool withAlpha) const {
  // The test is on the float, not the byte: alpha 0.999 still writes eight digits, ending in "FF".
  if (withAlpha || a < 1.0f) return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
  return fmt::format("#{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f)); }

bool Color::Approximately(const Color& x, const Color& y, float epsilon) {
  return std::fabs(x.r - y.r) <= epsilon && std::fabs(x.g - y.g) <= epsilon && std::fabs(x.b - y.b) <= epsilon &&
         std::fabs(x.a - y.a) <= epsilon;
}

}  // namespace engine
