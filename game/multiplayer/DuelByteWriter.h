#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vestrel {

// Appends the duel's wire values: little-endian fixed-width numbers, texts as UTF-16 code units
// after a 32-bit count, and remote-call integers in their short folded form (1 to 5 bytes).
class DuelByteWriter {
public:
  void WriteInt16(std::int16_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteInt32(std::int32_t value);
  void WriteBool(bool value);
  // UTF-8 in, UTF-16 on the wire; a malformed UTF-8 sequence travels as U+FFFD.
  void WriteText(std::string_view utf8);
  // Small magnitudes of either sign take one byte; the extremes take five.
  void WritePackedInt(std::int32_t value);
  void WriteBytes(std::span<const std::uint8_t> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }

  static std::uint32_t Fold(std::int32_t value);
  static std::int32_t Unfold(std::uint32_t folded);

  const std::vector<std::uint8_t>& bytes() const { return _bytes; }
  std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
  std::vector<std::uint8_t> _bytes;
};

}  // namespace vestrel
