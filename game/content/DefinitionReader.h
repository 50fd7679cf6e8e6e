#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "game/content/ContentReport.h"

namespace vestrel {

// Reads one JSON object of a content file into a definition. Every key it is asked for is marked
// read; Finish() reports every key nobody asked for, so a misspelt field name is an error and
// never a silent default. A missing key or a null keeps the field's code default; a value of the
// wrong type is reported and also keeps the default.
class DefinitionReader {
public:
  // What a number field takes, bounds named, for the message about a value it cannot take.
  static constexpr std::string_view INTEGER_EXPECTED = "a 32-bit integer (-2147483648 to 2147483647)";
  static constexpr std::string_view NUMBER_EXPECTED = "a number (-3.4028235e+38 to 3.4028235e+38)";
  DefinitionReader(const nlohmann::json& json, std::string asset, ContentReport& report);

  // Fields whose value is the path of a picture or material under the asset root; each one read
  // goes into the report's pictures.
  static constexpr std::array<std::string_view, 15> PICTURE_FIELDS{
      "_artwork",           "_icon",           "_sprite",           "_avatarSprite",         "_heroOnlySprite",
      "_creatureBackground", "_spellBackground", "_counterBackground", "_orangeStar",           "_purpleStar",
      "_grayscaleMaterial", "_brightMaterial", "_darkMaterial",     "_greenHighlightMaterial", "_yellowHighlightMaterial"};

  const std::string& asset() const { return _asset; }
  ContentReport& report() const { return _report; }

  // Present and not null.
  bool Has(std::string_view key) const;
  void MarkRead(std::string_view key);

  bool Read(std::string_view key, int& value);
  bool Read(std::string_view key, float& value);
  bool Read(std::string_view key, bool& value);
  bool Read(std::string_view key, std::string& value);
  // A per-level table: a list of 32-bit integers.
  bool Read(std::string_view key, std::vector<std::int32_t>& value);
  bool Read(std::string_view key, std::vector<std::string>& value);
  // "#RRGGBB", "#RRGGBBAA" or a list of 3 or 4 channels from 0 to 1.
  bool Read(std::string_view key, engine::Color& value);
  // A text key: {"key": "..."} or a plain key.
  bool ReadTextKey(std::string_view key, std::string& textKey);
  // A text key into any text type that takes its key by SetKey (the localised texts), so that the
  // reader needs no text type of its own.
  template <class Text>
    requires requires(Text& text, std::string textKey) { text.SetKey(std::move(textKey)); }
  bool Read(std::string_view key, Text& value) {
    std::string textKey;
    if (!ReadTextKey(key, textKey)) {
      return false;
    }
    value.SetKey(std::move(textKey));
    return true;
  }

  // An enumeration stored as its number; numbers the enumeration does not have are reported.
  template <class E, class IsValid>
  bool ReadEnum(std::string_view key, E& value, IsValid isValid) {
    int number = 0;
    const auto* node = Find(key);
    if (node == nullptr) {
      return false;
    }
    if (!ReadInt(*node, number)) {
      WrongType(key, INTEGER_EXPECTED, *node);
      return false;
    }
    if (!isValid(number)) {
      Error(ContentErrorKind::InvalidValue, fmt::format("field \"{}\": {} is not a valid value", key, number));
      return false;
    }
    value = static_cast<E>(number);
    return true;
  }

  // The object name of another asset; null or "" mean none.
  bool ReadReference(std::string_view key, std::string& name);
  // An entry that is not an object name is reported and kept in its place as "" (none).
  bool ReadReferenceList(std::string_view key, std::vector<std::string>& names);

  // A nested object or list, marked read; none when absent, and reported when of the wrong type.
  const nlohmann::json* ReadObject(std::string_view key);
  const nlohmann::json* ReadArray(std::string_view key);
  // A nested record read by its own Read(DefinitionReader&) and finished; an absent one keeps its
  // values, one of the wrong type is reported.
  template <class T>
  bool ReadRecord(std::string_view key, T& record) {
    const auto* node = ReadObject(key);
    if (node == nullptr) {
      return false;
    }
    ReadNested(*node, fmt::format("{} / {}", _asset, key), record);
    return true;
  }
  // A list of nested records read as ReadRecord does. An entry that is not an object is reported
  // and skipped, or kept in its place as a default record when keepPlace (lists that saved records
  // index into). An absent list keeps records as they are.
  template <class T>
  bool ReadRecordList(std::string_view key, std::vector<T>& records, bool keepPlace = false) {
    const auto* list = ReadArray(key);
    if (list == nullptr) {
      return false;
    }
    records.clear();
    ForEachRecordEntry(*list, key, keepPlace, [&](const nlohmann::json* entry, std::string label) {
      T record;
      if (entry != nullptr) {
        ReadNested(*entry, std::move(label), record);
      }
      records.push_back(std::move(record));
    });
    return true;
  }

  // The entries of the list under key, each with its label "asset / key[i]", for readers that take
  // the entry as it is (kind tags). False when the list is absent or of the wrong type (reported).
  bool ReadEntries(std::string_view key, const std::function<void(const nlohmann::json&, std::string)>& read);
  // As ReadEntries for a list of nested records: an entry that is not an object is reported, then
  // given as none when keepPlace and left out otherwise.
  bool ReadRecordEntries(std::string_view key, bool keepPlace,
                         const std::function<void(const nlohmann::json*, std::string)>& read);

  // Reports a required field that is absent, null or an empty object name.
  bool Require(std::string_view key);
  void Error(ContentErrorKind kind, std::string message) const;
  // Reports the keys never read. Call once, after the definition has read what it knows.
  void Finish();

  // The tag of a polymorphic list entry {"<kindKey>": ..., fields...}; none, reported under asset,
  // when json is not an object or has no such tag.
  static const std::string* ReadKindTag(const nlohmann::json& json, std::string_view kindKey, const std::string& asset,
                                        ContentReport& report);
  // Shared conversions, also for entries of nested lists.
  static bool ReadInt(const nlohmann::json& node, int& value);
  static bool ReadFloat(const nlohmann::json& node, float& value);
  static bool ReadColor(const nlohmann::json& node, engine::Color& value);

private:
  template <class T>
  void ReadNested(const nlohmann::json& node, std::string label, T& record) {
    DefinitionReader nested(node, std::move(label), _report);
    record.Read(nested);
    nested.Finish();
  }
  const nlohmann::json* Find(std::string_view key);
  // Calls read for each entry of list with its label: with the entry when it is an object, with
  // none for one that is not (reported) when keepPlace, and not at all for it otherwise.
  void ForEachRecordEntry(const nlohmann::json& list, std::string_view key, bool keepPlace,
                          const std::function<void(const nlohmann::json*, std::string)>& read);
  // Reads the key with convert(node, value); a value it refuses is reported as not expected.
  template <class T, class Convert>
  bool ReadScalar(std::string_view key, T& value, std::string_view expected, Convert convert);
  // A list read entry by entry with convert; one bad entry refuses the whole list.
  template <class T, class Convert>
  bool ReadList(std::string_view key, std::vector<T>& value, std::string_view expected, std::string_view entryExpected,
                Convert convert);
  static bool ReadString(const nlohmann::json& node, std::string& value);
  void WrongType(std::string_view key, std::string_view expected, const nlohmann::json& found) const;
  // What a message says was found: a number's value, else the value's type.
  static std::string Found(const nlohmann::json& found);

  const nlohmann::json& _json;
  std::string _asset;
  ContentReport& _report;
  std::set<std::string, std::less<>> _read;
  bool _finished = false;
};

}  // namespace vestrel
