/*
 * Builds JSON text by appending to one string, laid out like the library's dump(), without needing
 * a JSON tree. Nesting is tracked by a stack with one flag per open container, telling whether it
 * already holds an entry; commas, line breaks and indentation follow from that stack. Every value
 * passes through one shared step that places the separator first. Callers must pair each begin
 * with its end, and inside an object give a key before each value, because the order of calls is
 * not checked.
 */
#include "game/content/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace vestrel {

namespace {

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // Only the second byte has a narrowed range: after 0xE0 a value below 0xA0 would be
      // overlong, and after 0xED a value above 0x9F would be a surrogate.
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // The same narrowing for four bytes: 0xF0 needs at least 0x90 to avoid an overlong form, and
      // 0xF4 at most 0x8F to stay within U+10FFFF.
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    // The length test must come first, as it keeps the reads of the following bytes inside the
    // text when a character is cut off at the end.
    if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high) {
      return false;
    }
    for (std::size_t k = 2; k < length; ++k) {
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

JsonTextWriter::JsonTextWriter(int indent, std::size_t reserve) : _indent(indent) {
  _out.reserve(reserve);
  _written.reserve(16);
}

// Call only with an indent of zero or more: a negative one would turn into a huge count in the
// cast. Zero gives line breaks without spaces.
void JsonTextWriter::NewLine(std::size_t depth) {
  _out.push_back('\n');
  _out.append(depth * static_cast<std::size_t>(_indent), ' ');
}

// Places what belongs before a key or value. A value right after its key gets nothing, since the
// key already took the comma and line break; a top-level value gets nothing either. With indent 2,
// the second number of a top-level array gets a comma, a line break and two spaces, because one
// container is open.
void JsonTextWriter::BeforeValue() {
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (_written.empty()) {
    return;
  }
  if (_written.back()) {
    _out.push_back(',');
  }
  _written.back() = true;
  if (_indent >= 0) {
    NewLine(_written.size());
  }
}

void JsonTextWriter::Open(char bracket) {
  BeforeValue();
  _out.push_back(bracket);
  _written.push_back(false);
}

void JsonTextWriter::Close(char bracket) {
  const bool written = !_written.empty() && _written.back();
  // The level is popped before the line break, so the closing bracket lines up with the line that
  // opened the container, not with its entries.
  if (!_written.empty()) {
    _written.pop_back();
  }
  // An empty object or list stays on its line: {} and [].
  if (written && _indent >= 0) {
    NewLine(_written.size());
  }
  _out.push_back(bracket);
}

void JsonTextWriter::BeginObject() { Open('{'); }
void JsonTextWriter::EndObject() { Close('}'); }
void JsonTextWriter::BeginArray() { Open('['); }
void JsonTextWriter::EndArray() { Close(']'); }

void JsonTextWriter::Key(std::string_view key) {
  BeforeValue();
  _out.push_back('"');
  Escaped(key);
  _out.append(_indent >= 0 ? "\": " : "\":");
  _afterKey = true;
}

void JsonTextWriter::Null() {
  BeforeValue();
  _out.append("null");
}

void JsonTextWriter::Bool(bool value) {
  BeforeValue();
  _out.append(value ? "true" : "false");
}

void JsonTextWriter::Integer(std::int64_t value) {
  BeforeValue();
  // The longest 64-bit integer text is 20 characters, sign included, so the conversion always
  // fits.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  _out.append(buffer.data(), result.ptr);
}

void JsonTextWriter::Unsigned(std::uint64_t value) {
  BeforeValue();
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  _out.append(buffer.data(), result.ptr);
}

void JsonTextWriter::Float(double value) {
  BeforeValue();
  // JSON has no infinity or NaN; dump() writes null for them too.
  if (!std::isfinite(value)) {
    _out.append("null");
    return;
  }
  // The library's own shortest round-trip form, so the digits are the ones dump() writes.
  std::array<char, 64> buffer{};
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  _out.append(buffer.data(), end);
}

void JsonTextWriter::String(std::string_view value) {
  BeforeValue();
  _out.push_back('"');
  Escaped(value);
  _out.push_back('"');
}

// Copies unescaped stretches in one piece: run marks the first byte not yet copied, and each
// escape flushes up to itself and moves run past it. For a"b that is a, then the escaped quote,
// then b from the final append.
void JsonTextWriter::Escaped(std::string_view value) {
  const std::size_t start = _out.size();
  bool checked = false;
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    // The first non-ASCII byte triggers one check of the whole text, so pure ASCII text never pays
    // for it.
    if (c >= 0x80 && !checked) {
      checked = true;
      if (!IsValidUtf8(value)) {
        // dump() refuses the string with its own error; let it say so in its own words.
        const std::string dumped = nlohmann::ordered_json(std::string(value)).dump();
        _out.resize(start);
        _out.append(dumped, 1, dumped.size() - 2);
        return;
      }
    }
    if (!NeedsEscape(c)) {
      continue;
    }
    _out.append(value.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        _out.append("\\\"");
        break;
      case '\\':
        _out.append("\\\\");
        break;
      case '\b':
        _out.append("\\b");
        break;
      case '\t':
        _out.append("\\t");
        break;
      case '\n':
        _out.append("\\n");
        break;
      case '\f':
        _out.append("\\f");
        break;
      case '\r':
        _out.append("\\r");
        break;
      default: {
        // The other control characters as \u00xx, in lower case as dump() writes them.
        static constexpr char HEX[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0x0F]};
        _out.append(escape, sizeof escape);
        break;
      }
    }
  }
  _out.append(value.data() + run, value.size() - run);
}

void JsonTextWriter::Value(const nlohmann::ordered_json& value) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::null:
      Null();
      break;
    case Type::object:
      BeginObject();
      for (auto it = value.begin(); it != value.end(); ++it) {
        Key(it.key());
        Value(it.value());
      }
      EndObject();
      break;
    case Type::array:
      BeginArray();
      for (const auto& entry : value) {
        Value(entry);
      }
      EndArray();
      break;
    case Type::string:
      String(value.get_ref<const std::string&>());
      break;
    case Type::boolean:
      Bool(value.get<bool>());
      break;
    case Type::number_integer:
      Integer(value.get<std::int64_t>());
      break;
    case Type::number_unsigned:
      Unsigned(value.get<std::uint64_t>());
      break;
    case Type::number_float:
      Float(value.get<double>());
      break;
    case Type::binary:
      // Never made from a text or a record; written on one line as dump() would at the top level.
      BeforeValue();
      _out.append(value.dump());
      break;
    case Type::discarded:
      BeforeValue();
      _out.append("<discarded>");
      break;
  }
}

bool JsonTextWriter::Member(std::string_view key, std::string_view jsonText) {
  // Parsing without exceptions and before the key is written means that malformed text returns
  // false and leaves the output as it was.
  const auto parsed = nlohmann::ordered_json::parse(jsonText, nullptr, false);
  if (parsed.is_discarded()) {
    return false;
  }
  Key(key);
  Value(parsed);
  return true;
}

}  // namespace vestrel
