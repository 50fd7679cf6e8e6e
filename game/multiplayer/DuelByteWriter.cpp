/*
 * Turns duel values into bytes appended to one growing buffer, numbers low byte first. Texts are
 * decoded from UTF-8 into UTF-16 units before their count is written, and packed integers are
 * folded so that the sign sits in the lowest bit before their length is chosen. Fold and Unfold
 * are static inverses of each other, so a reader can use them without a writer.
 */
#include "game/multiplayer/DuelByteWriter.h"

namespace vestrel {

namespace {

// One code point from UTF-8 at text[i], advancing i; U+FFFD for anything malformed.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  constexpr char32_t replacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return replacement;
  }
  for (int k = 0; k < extra; ++k) {
    // A byte that does not continue the sequence is left unread, so the next call starts on it and
    // a good character after a cut one survives.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return replacement;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // Refuses overlong forms (C0 80 for zero), values past Unicode's end and surrogates.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return replacement;
  }
  return cp;
}

}  // namespace

void DuelByteWriter::WriteInt16(std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  _bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
  _bytes.push_back(static_cast<std::uint8_t>(u >> 8));
}

void DuelByteWriter::WriteUInt32(std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    _bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

void DuelByteWriter::WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }

void DuelByteWriter::WriteBool(bool value) { _bytes.push_back(value ? 1 : 0); }

void DuelByteWriter::WriteText(std::string_view utf8) {
  std::vector<std::uint16_t> units;
  // No input byte yields more than one unit, so this reserve is enough.
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 gives v = 0xF600 and the pair D83D DE00.
      const char32_t v = cp - 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  WriteUInt32(static_cast<std::uint32_t>(units.size()));
  for (const std::uint16_t unit : units) {
    _bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    _bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
}

std::uint32_t DuelByteWriter::Fold(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  const auto sign = static_cast<std::uint32_t>(value >> 31);  // arithmetic: all ones when negative
  return (u << 1) ^ sign;
}

std::int32_t DuelByteWriter::Unfold(std::uint32_t folded) {
  // Folded 5 gives 2 with all bits flipped, which is -3; Fold(-3) gives 5 again.
  return static_cast<std::int32_t>((folded >> 1) ^ (0u - (folded & 1u)));
}

void DuelByteWriter::WritePackedInt(std::int32_t value) {
  const std::uint32_t u = Fold(value);
  // The low three bits of the short form hold the byte count, which leaves 29 for the folded
  // value; larger ones take a marker byte 5 and four full bytes.
  if (u >= (1u << 29)) {
    _bytes.push_back(5);
    WriteUInt32(u);
    return;
  }
  const std::uint32_t shifted = u << 3;
  std::uint32_t count = 1;
  // 300 folds to 600, shifted 4800 (0x12C0), which needs two bytes: C2 12.
  while (count < 4 && (shifted >> (8 * count)) != 0) {
    ++count;
  }
  const std::uint32_t word = shifted | count;
  for (std::uint32_t k = 0; k < count; ++k) {
    _bytes.push_back(static_cast<std::uint8_t>((word >> (8 * k)) & 0xFF));
  }
}

}  // namespace vestrel
