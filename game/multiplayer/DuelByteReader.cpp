/*
 * Reads numbers, texts and raw bytes, low byte first, from a message without ever passing its end.
 * Each read asks Need before touching the bytes and returns nothing on failure. The first failure
 * sticks and makes later reads fail too, so a caller can read several fields and check failed()
 * once before using them.
 */
#include "game/multiplayer/DuelByteReader.h"

#include <vector>

#include <fmt/format.h>

#include "engine/ui/Utf8.h"
#include "game/multiplayer/DuelByteWriter.h"

namespace vestrel {

bool DuelByteReader::Need(std::size_t count, const char* what) {
  if (failed()) {
    return false;
  }
  if (remaining() < count) {
    Fail(fmt::format("cut short: {} needs {} bytes at offset {}, {} left", what, count, _position, remaining()));
    return false;
  }
  return true;
}

void DuelByteReader::Fail(std::string reason) {
  // Keeps the first reason, the one that explains the rest.
  if (!failed()) {
    _failure = std::move(reason);
  }
}

std::optional<std::int16_t> DuelByteReader::ReadInt16() {
  if (!Need(2, "a 16-bit number")) {
    return std::nullopt;
  }
  // The low byte comes first: FE FF gives 0xFFFE, which becomes -2 as a signed number.
  const auto u = static_cast<std::uint16_t>(_bytes[_position] | (_bytes[_position + 1] << 8));
  _position += 2;
  return static_cast<std::int16_t>(u);
}

std::optional<std::uint32_t> DuelByteReader::ReadUInt32() {
  if (!Need(4, "a 32-bit number")) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (int k = 0; k < 4; ++k) {
    // The cast comes before the shift, since a byte of 0x80 or more moved up 24 bits would not fit
    // a signed int.
    value |= static_cast<std::uint32_t>(_bytes[_position + static_cast<std::size_t>(k)]) << (8 * k);
  }
  _position += 4;
  return value;
}

std::optional<std::int32_t> DuelByteReader::ReadInt32() {
  const auto u = ReadUInt32();
  if (!u) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*u);
}

std::optional<bool> DuelByteReader::ReadBool() {
  if (!Need(1, "a boolean")) {
    return std::nullopt;
  }
  const std::uint8_t b = _bytes[_position];
  // Only 0 and 1 are accepted. The position has not moved yet, so the message names the offending
  // byte's offset.
  if (b > 1) {
    Fail(fmt::format("a boolean of value {} at offset {}", b, _position));
    return std::nullopt;
  }
  ++_position;
  return b == 1;
}

std::optional<std::string> DuelByteReader::ReadText(std::uint32_t maxUnits) {
  const auto count = ReadUInt32();
  if (!count) {
    return std::nullopt;
  }
  // The limit is checked before the bytes are asked for and before the reserve, so a huge count
  // from the peer costs no memory.
  if (*count > maxUnits) {
    Fail(fmt::format("a text of {} code units, more than the {} allowed", *count, maxUnits));
    return std::nullopt;
  }
  if (!Need(static_cast<std::size_t>(*count) * 2, "a text")) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(*count);
  const std::size_t end = _position + static_cast<std::size_t>(*count) * 2;
  while (_position < end) {
    const char32_t unit = static_cast<char32_t>(_bytes[_position] | (_bytes[_position + 1] << 8));
    _position += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // The end of this text is the bound, not the end of the message, so a pair cut off here
      // cannot take its second half from the next field.
      if (_position >= end) {
        Fail("a text ends inside a surrogate pair");
        return std::nullopt;
      }
      const char32_t low = static_cast<char32_t>(_bytes[_position] | (_bytes[_position + 1] << 8));
      if (low < 0xDC00 || low > 0xDFFF) {
        Fail("a text holds a lone high surrogate");
        return std::nullopt;
      }
      _position += 2;
      // Joins two UTF-16 halves into one character: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      engine::Utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      Fail("a text holds a lone low surrogate");
      return std::nullopt;
    } else {
      engine::Utf8::Append(out, unit);
    }
  }
  return out;
}

std::optional<std::int32_t> DuelByteReader::ReadPackedInt() {
  if (!Need(1, "a packed integer")) {
    return std::nullopt;
  }
  // The low three bits of the first byte give the length. From 1 to 4 it counts all the bytes,
  // this one included, and the value is what remains above those bits: 0A 01 is the word 0x010A,
  // length 2, and 0x010A >> 3 = 33 goes to Unfold. Length 5 means a full 32-bit number follows the
  // first byte. 0, 6 and 7 are refused.
  const std::uint32_t length = _bytes[_position] & 0x7u;
  if (length == 5) {
    ++_position;
    const auto u = ReadUInt32();
    if (!u) {
      return std::nullopt;
    }
    return DuelByteWriter::Unfold(*u);
  }
  if (length < 1 || length > 4) {
    Fail(fmt::format("a packed integer of length code {} at offset {}", length, _position));
    return std::nullopt;
  }
  // The first byte was only looked at, so it is counted again here and read again as part of the
  // word.
  if (!Need(length, "a packed integer")) {
    return std::nullopt;
  }
  std::uint32_t word = 0;
  for (std::uint32_t k = 0; k < length; ++k) {
    word |= static_cast<std::uint32_t>(_bytes[_position + k]) << (8 * k);
  }
  _position += length;
  return DuelByteWriter::Unfold(word >> 3);
}

std::optional<std::vector<std::uint8_t>> DuelByteReader::ReadBytes(std::size_t count) {
  if (!Need(count, "raw bytes")) return std::nullopt;
  std::vector<std::uint8_t> bytes(_bytes.begin() + static_cast<std::ptrdiff_t>(_position),
                                  _bytes.begin() + static_cast<std::ptrdiff_t>(_position + count));
  _position += count;
  return bytes;
}

std::vector<std::uint8_t> DuelByteReader::ReadRest() {
  // An empty result can mean an earlier failure or simply nothing left; callers tell them apart
  // with failed().
  if (failed()) return {};
  return ReadBytes(remaining()).value_or(std::vector<std::uint8_t>{});
}

}  // namespace vestrel
