#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vestrel {

// Reads what DuelByteWriter writes, never past the end of the bytes it was given. The first
// failure is kept with its reason and every later read fails too, so a caller can read a whole
// record and look once at the end.
class DuelByteReader {
public:
  explicit DuelByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::optional<std::int16_t> ReadInt16();
  std::optional<std::uint32_t> ReadUInt32();
  std::optional<std::int32_t> ReadInt32();
  // Only 0 and 1 are booleans.
  std::optional<bool> ReadBool();
  // A text of at most maxUnits UTF-16 code units, well formed, returned as UTF-8. The peer's count
  // is checked against the cap and the bytes left before anything is allocated.
  std::optional<std::string> ReadText(std::uint32_t maxUnits);
  std::optional<std::int32_t> ReadPackedInt();
  // count raw bytes, checked against what is left.
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::size_t count);
  // Everything not read yet.
  std::vector<std::uint8_t> ReadRest();

  // Records a refusal found by the caller (a bound the bytes themselves cannot show).
  void Fail(std::string reason);

  bool failed() const { return _failure.has_value(); }
  const std::string& failure() const { return *_failure; }
  std::size_t remaining() const { return _bytes.size() - _position; }
  bool atEnd() const { return _position == _bytes.size(); }

private:
  bool Need(std::size_t count, const char* what);

  std::span<const std::uint8_t> _bytes;
  std::size_t _position = 0;
  std::optional<std::string> _failure;
};

}  // namespace vestrel
