/*
 * Reads the fields of one JSON object into typed values and reports what is wrong with them. The
 * read methods look keys up through Find, which records the key as read, and Finish then reports
 * the keys left over, so it must come after the last read. A false or null result can mean an
 * absent field, which is silent, or a bad one, which is reported. Nested entries get labels of the
 * form "file / field[i]", and the part before the first " / " gives the file again.
 */
#include "game/content/DefinitionReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/content/JsonField.h"

namespace vestrel {

DefinitionReader::DefinitionReader(const nlohmann::json& json, std::string asset, ContentReport& report)
    : _json(json), _asset(std::move(asset)), _report(report) {
  // Reported once here; after this the lookups find nothing and Require and Finish stay quiet, so
  // one broken object does not produce a report per field.
  if (!_json.is_object()) {
    Error(ContentErrorKind::UnreadableFile, fmt::format("expected a JSON object, found {}", _json.type_name()));
  }
}

// Does not mark the key as read: a field that is only tested with Has is still reported by Finish
// as unknown. A JSON null counts as absent.
bool DefinitionReader::Has(std::string_view key) const {
  if (!_json.is_object()) {
    return false;
  }
  const auto it = _json.find(key);
  return it != _json.end() && !it->is_null();
}

void DefinitionReader::MarkRead(std::string_view key) { _read.emplace(key); }

const nlohmann::json* DefinitionReader::Find(std::string_view key) {
  // Marked even when the value turns out to be missing or of the wrong type, so a bad field is not
  // reported a second time as unknown by Finish.
  MarkRead(key);
  if (!_json.is_object()) {
    return nullptr;
  }
  const auto it = _json.find(key);
  if (it == _json.end() || it->is_null()) {
    return nullptr;
  }
  return &*it;
}

void DefinitionReader::Error(ContentErrorKind kind, std::string message) const {
  _report.Add(kind, _asset, std::move(message));
}

void DefinitionReader::WrongType(std::string_view key, std::string_view expected, const nlohmann::json& found) const {
  Error(ContentErrorKind::InvalidValue, fmt::format("field \"{}\" should be {}, found {}", key, expected, Found(found)));
}

std::string DefinitionReader::Found(const nlohmann::json& found) {
  // A number of the wrong size or kind is only placed by its value; any other value by its type.
  if (found.is_number()) {
    return JsonField::Shortened(found.dump());
  }
  return std::string(found.type_name());
}

// Leaves value alone when the key is absent or null, so a default set by the definition stands.
template <class T, class Convert>
bool DefinitionReader::ReadScalar(std::string_view key, T& value, std::string_view expected, Convert convert) {
  const auto* node = Find(key);
  if (node == nullptr) {
    return false;
  }
  if (!convert(*node, value)) {
    WrongType(key, expected, *node);
    return false;
  }
  return true;
}

// All or nothing: entries go into a separate list that replaces value only when every one
// converts. Reading stops at the first bad entry, so result.size() is that entry's index: for
// strings, ["a", 5] reports entry 1 and value keeps its old contents.
template <class T, class Convert>
bool DefinitionReader::ReadList(std::string_view key, std::vector<T>& value, std::string_view expected,
                                std::string_view entryExpected, Convert convert) {
  const auto* node = Find(key);
  if (node == nullptr) {
    return false;
  }
  if (!node->is_array()) {
    WrongType(key, expected, *node);
    return false;
  }
  std::vector<T> result;
  result.reserve(node->size());
  for (const auto& entry : *node) {
    T item{};
    if (!convert(entry, item)) {
      Error(ContentErrorKind::InvalidValue,
            fmt::format("field \"{}\": entry {} is not {}, found {}", key, result.size(), entryExpected, Found(entry)));
      return false;
    }
    result.push_back(std::move(item));
  }
  value = std::move(result);
  return true;
}

bool DefinitionReader::ReadString(const nlohmann::json& node, std::string& value) {
  if (!node.is_string()) {
    return false;
  }
  value = node.get<std::string>();
  return true;
}

bool DefinitionReader::ReadInt(const nlohmann::json& node, int& value) { return JsonField::ReadInteger(node, value); }

bool DefinitionReader::ReadFloat(const nlohmann::json& node, float& value) { return JsonField::ReadNumber(node, value); }

bool DefinitionReader::ReadColor(const nlohmann::json& node, engine::Color& value) {
  if (node.is_string()) {
    const auto parsed = engine::Color::FromHex(node.get<std::string>());
    if (!parsed) {
      return false;
    }
    value = *parsed;
    return true;
  }
  if (node.is_array() && (node.size() == 3 || node.size() == 4)) {
    // Alpha starts at 1, so three channels give an opaque colour. Channels run from 0 to 1, so
    // [255, 0, 0] is refused.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < node.size(); ++i) {
      if (!ReadFloat(node[i], channels[i]) || channels[i] < 0.0f || channels[i] > 1.0f) {
        return false;
      }
    }
    value = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  return false;
}

bool DefinitionReader::Read(std::string_view key, int& value) {
  return ReadScalar(key, value, INTEGER_EXPECTED, &ReadInt);
}

bool DefinitionReader::Read(std::string_view key, float& value) {
  return ReadScalar(key, value, NUMBER_EXPECTED, &ReadFloat);
}

bool DefinitionReader::Read(std::string_view key, bool& value) {
  return ReadScalar(key, value, "true or false", [](const nlohmann::json& node, bool& read) {
    if (!node.is_boolean()) {
      return false;
    }
    read = node.get<bool>();
    return true;
  });
}

bool DefinitionReader::Read(std::string_view key, std::string& value) {
  if (!ReadScalar(key, value, "a string", &ReadString)) {
    return false;
  }
  // Only this overload records pictures; a path read in another way, such as through a string
  // list, is not passed on. An empty path is left out.
  if (!value.empty() && std::find(PICTURE_FIELDS.begin(), PICTURE_FIELDS.end(), key) != PICTURE_FIELDS.end()) {
    // Nested readers label their asset "file / field"; the picture belongs to the file.
    _report.AddPicture({_asset.substr(0, _asset.find(" / ")), std::string(key), value});
  }
  return true;
}

bool DefinitionReader::Read(std::string_view key, std::vector<std::int32_t>& value) {
  return ReadList(key, value, "a list of integers", INTEGER_EXPECTED, &ReadInt);
}

bool DefinitionReader::Read(std::string_view key, std::vector<std::string>& value) {
  return ReadList(key, value, "a list of strings", "a string", &ReadString);
}

bool DefinitionReader::Read(std::string_view key, engine::Color& value) {
  return ReadScalar(key, value, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or 3-4 channels from 0 to 1)", &ReadColor);
}

bool DefinitionReader::ReadTextKey(std::string_view key, std::string& textKey) {
  const auto* node = Find(key);
  if (node == nullptr) {
    return false;
  }
  bool read = false;
  if (node->is_string()) {
    textKey = node->get<std::string>();
    read = true;
  } else if (!node->is_object()) {
    WrongType(key, "a text key ({\"key\": ...})", *node);
    return false;
  } else {
    // The object form gets its own reader so that its Finish can report keys other than "key",
    // which the outer Finish does not look into.
    DefinitionReader nested(*node, fmt::format("{} / {}", _asset, key), _report);
    read = nested.Read("key", textKey);
    nested.Finish();
  }
  if (read && !textKey.empty()) {
    // The label "Cards/Creatures/JaguarWarrior / stats[0]" is cut to
    // "Cards/Creatures/JaguarWarrior"; a label without " / " is kept whole, as find then gives
    // npos.
    _report.AddTextKey({_asset.substr(0, _asset.find(" / ")), std::string(key), textKey});
  }
  return read;
}

bool DefinitionReader::ReadReference(std::string_view key, std::string& name) {
  const auto* node = Find(key);
  if (node == nullptr) {
    // Unlike the other reads, an absent reference clears the target, so a name held before does
    // not survive.
    name.clear();
    return false;
  }
  if (!node->is_string()) {
    WrongType(key, "an object name", *node);
    return false;
  }
  name = node->get<std::string>();
  return !name.empty();
}

bool DefinitionReader::ReadReferenceList(std::string_view key, std::vector<std::string>& names) {
  const auto* node = Find(key);
  if (node == nullptr) {
    return false;
  }
  if (!node->is_array()) {
    WrongType(key, "a list of object names", *node);
    return false;
  }
  std::vector<std::string> result;
  result.reserve(node->size());
  for (const auto& entry : *node) {
    // A bad entry does not drop the list as it does in ReadList: ["A", 5, "B"] reports entry 1 and
    // gives "A", "", "B". DefinitionLookup::ResolveList later leaves the empty name out or keeps
    // its place, without reporting it again.
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
      Error(ContentErrorKind::InvalidValue,
            fmt::format("field \"{}\": entry {} is not an object name", key, result.size()));
      // Kept as none in its place: lists such as the card backs are indexed by saved records.
      result.emplace_back();
      continue;
    }
    result.push_back(entry.get<std::string>());
  }
  names = std::move(result);
  return true;
}

void DefinitionReader::ForEachRecordEntry(const nlohmann::json& list, std::string_view key, bool keepPlace,
                                          const std::function<void(const nlohmann::json*, std::string)>& read) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    std::string label = fmt::format("{} / {}[{}]", _asset, key, i);
    if (entry.is_object()) {
      read(&entry, std::move(label));
    } else {
      _report.Add(ContentErrorKind::InvalidValue, label, "expected an object");
      // With keepPlace the callback gets null for a bad entry and must add a placeholder itself,
      // or later entries would move up one index.
      if (keepPlace) {
        read(nullptr, std::move(label));
      }
    }
  }
}

// Hands over entries of any type unchecked, so the callback must test them. An empty list makes no
// calls and still returns true.
bool DefinitionReader::ReadEntries(std::string_view key,
                                   const std::function<void(const nlohmann::json&, std::string)>& read) {
  const auto* list = ReadArray(key);
  if (list == nullptr) {
    return false;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    read((*list)[i], fmt::format("{} / {}[{}]", _asset, key, i));
  }
  return true;
}

bool DefinitionReader::ReadRecordEntries(std::string_view key, bool keepPlace,
                                         const std::function<void(const nlohmann::json*, std::string)>& read) {
  const auto* list = ReadArray(key);
  if (list == nullptr) {
    return false;
  }
  ForEachRecordEntry(*list, key, keepPlace, read);
  return true;
}

// Unlike in DefinitionLoader::KindOf, a non-object here is reported as an invalid value and not as
// an unreadable file. The returned pointer refers into json and is valid only while json stays
// unchanged.
const std::string* DefinitionReader::ReadKindTag(const nlohmann::json& json, std::string_view kindKey,
                                                 const std::string& asset, ContentReport& report) {
  if (!json.is_object()) {
    report.Add(ContentErrorKind::InvalidValue, asset,
               fmt::format("expected an object with a \"{}\", found {}", kindKey, json.type_name()));
    return nullptr;
  }
  const auto tag = json.find(kindKey);
  if (tag == json.end() || !tag->is_string()) {
    report.Add(ContentErrorKind::UnknownKind, asset, fmt::format("entry has no \"{}\" tag", kindKey));
    return nullptr;
  }
  return &tag->get_ref<const std::string&>();
}

const nlohmann::json* DefinitionReader::ReadObject(std::string_view key) {
  const auto* node = Find(key);
  if (node != nullptr && !node->is_object()) {
    WrongType(key, "an object", *node);
    return nullptr;
  }
  return node;
}

const nlohmann::json* DefinitionReader::ReadArray(std::string_view key) {
  const auto* node = Find(key);
  if (node != nullptr && !node->is_array()) {
    WrongType(key, "a list", *node);
    return nullptr;
  }
  return node;
}

// Only tests and reports; the key is not marked as read, so the field still has to be read before
// Finish.
bool DefinitionReader::Require(std::string_view key) {
  if (Has(key)) {
    // An empty object name is "none" to a reference, so it does not satisfy a required one.
    const auto it = _json.find(key);
    if (!(it->is_string() && it->get_ref<const std::string&>().empty())) {
      return true;
    }
  }
  if (_json.is_object()) {
    Error(ContentErrorKind::MissingField, fmt::format("required field \"{}\" is missing", key));
  }
  return false;
}

// The flag makes later calls do nothing, so no key is reported twice. Only the top-level keys are
// compared; a nested object needs its own reader and its own Finish.
void DefinitionReader::Finish() {
  if (_finished || !_json.is_object()) {
    _finished = true;
    return;
  }
  _finished = true;
  for (const auto& [key, value] : _json.items()) {
    if (_read.find(key) == _read.end()) {
      Error(ContentErrorKind::UnknownField, fmt::format("unknown field \"{}\"", key));
    }
  }
}

}  // namespace vestrel
