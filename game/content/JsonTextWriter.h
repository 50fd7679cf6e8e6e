#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace vestrel {

// Writes JSON text straight from values, with no tree in between: the text is byte for byte what
// nlohmann's dump() (compact) or dump(indent) gives for the same values, so a save written here
// reads and compares like one written through a JSON tree, at a fraction of the allocations.
// Strings must be valid UTF-8; a string that is not throws the same error dump() throws.
//
//   JsonTextWriter out(2);
//   out.BeginObject();
//   out.Key("_amount");
//   out.Integer(30);
//   out.EndObject();   // out.text() == "{\n  \"_amount\": 30\n}"
class JsonTextWriter {
public:
  static constexpr int COMPACT = -1;

  // indent: spaces per level, or COMPACT for one line without spaces.
  explicit JsonTextWriter(int indent = COMPACT, std::size_t reserve = 0);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next value, inside an object.
  void Key(std::string_view key);

  void Null();
  void Bool(bool value);
  void Integer(std::int64_t value);
  void Unsigned(std::uint64_t value);
  // Not finite numbers are written as null, as dump() does.
  void Float(double value);
  void String(std::string_view value);
  // A whole JSON value, in this writer's layout.
  void Value(const nlohmann::ordered_json& value);
  // A key with a value given as JSON text (a kept unknown key), laid out as this writer lays out
  // the rest. False, and nothing written, when the text is not JSON.
  bool Member(std::string_view key, std::string_view jsonText);

  const std::string& text() const { return _out; }
  std::string Take() { return std::move(_out); }

private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine(std::size_t depth);
  void Escaped(std::string_view value);

  std::string _out;
  int _indent;
  // One entry per open object or array: whether anything was written into it yet.
  std::vector<bool> _written;
  bool _afterKey = false;
};

}  // namespace vestrel
