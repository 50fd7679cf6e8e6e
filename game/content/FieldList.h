#pragma once

// The saved-record half of FieldList: writing and loading records as JSON, with the full JSON
// library. Sources that convert records include this; headers include FieldListFwd.h.

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/resources/JsonText.h"
#include "game/content/FieldListFwd.h"
#include "game/content/JsonField.h"
#include "game/content/JsonTextWriter.h"

namespace vestrel {

template <class Json, HasFieldList Owner>
void FieldList::Write(Json& json, const Owner& owner) {
  json = Json::object();
  ForEach<Owner>([&](const auto& field) {
    using Entry = std::decay_t<decltype(field)>;
    if constexpr (IsField<Entry>) {
      json[std::string(field.key)] = WriteValue<Json>(owner.*(field.member));
    } else {
      for (const auto& [key, text] : (owner.*(field.member)).entries()) {
        if (json.contains(key)) {
          continue;
        }
        auto parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
          // Written as it stood, it would make the whole text unreadable.
          spdlog::error("{}: the kept field \"{}\" is not JSON; left out", Owner::RecordName(), key);
          continue;
        }
        json[key] = std::move(parsed);
      }
    }
  });
}

template <class Json, HasFieldList Owner>
Json FieldList::Write(const Owner& owner) {
  Json json;
  Write(json, owner);
  return json;
}

// Reads over the record's current (fresh) values; record names it in log lines.
template <class Json, HasFieldList Owner>
void FieldList::Load(const Json& json, Owner& owner, std::string_view record) {
  if (!JsonField::CheckObject(json, record)) {
    return;
  }
  ForEach<Owner>([&](const auto& field) {
    using Entry = std::decay_t<decltype(field)>;
    if constexpr (IsField<Entry>) {
      LoadField(json, field, owner.*(field.member), record);
    } else {
      auto& unknown = owner.*(field.member);
      unknown.Clear();
      for (auto it = json.begin(); it != json.end(); ++it) {
        if (IsKnownKey<Owner>(it.key())) {
          continue;
        }
        // Kept values are written back by recursive walks: one nested past the limit every other
        // read keeps to would run them out of stack.
        if (NestedDeeperThan(it.value(), engine::JsonText::MAX_DEPTH)) {
          spdlog::error("{}: the unknown field \"{}\" is nested deeper than {} levels; left out", record,
                        JsonField::Shortened(it.key()), engine::JsonText::MAX_DEPTH);
          continue;
        }
        unknown.Add(it.key(), it.value().dump());
      }
    }
  });
}

// Whether a value holds arrays or objects nested more than maxDepth levels deep; walks with a
// stack of its own, so any depth is safe to ask about.
template <class Json>
bool FieldList::NestedDeeperThan(const Json& value, int maxDepth) {
  std::vector<std::pair<const Json*, int>> pending{{&value, value.is_structured() ? 1 : 0}};
  while (!pending.empty()) {
    const auto [json, depth] = pending.back();
    pending.pop_back();
    if (depth > maxDepth) {
      return true;
    }
    if (json->is_structured()) {
      for (const auto& child : *json) {
        if (child.is_structured()) {
          pending.emplace_back(&child, depth + 1);
        }
      }
    }
  }
  return false;
}

// One value as JSON: numbers, text, enumerations (as their number), lists, string-keyed maps,
// records with a field list, and anything with its own to_json.
template <class Json, class T>
Json FieldList::WriteValue(const T& value) {
  if constexpr (HasFieldList<T>) {
    return Write<Json>(value);
  } else if constexpr (field_traits::IsOptional<T>) {
    // A record that may be absent is written as null.
    return value ? WriteValue<Json>(*value) : Json(nullptr);
  } else if constexpr (IsReference<T>) {
    return Json(value.name());
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsVector<T> || IsArray<T>) {
    Json list = Json::array();
    for (const auto& entry : value) {
      list.push_back(WriteValue<Json>(entry));
    }
    return list;
  } else if constexpr (IsStringMap<T>) {
    Json object = Json::object();
    for (const auto& [key, entry] : value) {
      object[key] = WriteValue<Json>(entry);
    }
    return object;
  } else {
    return Json(value);
  }
}

// Converts one saved value over value; false (value untouched) when its type does not fit.
template <class Json, class T>
bool FieldList::LoadValue(const Json& json, T& value, std::string_view record) {
  if constexpr (HasFieldList<T>) {
    if (!json.is_object()) {
      return false;
    }
    T fresh{};
    Load(json, fresh, record);
    value = std::move(fresh);
    return true;
  } else if constexpr (field_traits::IsOptional<T>) {
    if (json.is_null()) {
      value.reset();
      return true;
    }
    typename T::value_type fresh{};
    if (!LoadValue(json, fresh, record)) {
      return false;
    }
    value = std::move(fresh);
    return true;
  } else if constexpr (IsReference<T>) {
    // Saved by name; the definition is looked up where it is used.
    std::string name;
    if (!JsonField::ReadValue(json, name)) {
      return false;
    }
    value.SetName(std::move(name));
    value.Set(nullptr);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    if (!JsonField::ReadValue(json, number)) {
      return false;
    }
    value = static_cast<T>(number);
    return true;
  } else if constexpr (IsVector<T>) {
    if (!json.is_array()) {
      return false;
    }
    T result;
    result.reserve(json.size());
    for (const auto& element : json) {
      typename T::value_type entry{};
      if (LoadValue(element, entry, record)) {
        result.push_back(std::move(entry));
      } else {
        spdlog::error("{}: a list entry has the wrong type ({}); skipped", record, element.type_name());
      }
    }
    value = std::move(result);
    return true;
  } else if constexpr (IsArray<T>) {
    // A shorter list from an older save fills the front and keeps the fresh values behind it.
    if (!json.is_array()) {
      return false;
    }
    const std::size_t count = std::min(json.size(), value.size());
    if (json.size() > value.size()) {
      spdlog::warn("{}: a list of {} entries where {} fit; the rest is dropped", record, json.size(), value.size());
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!LoadValue(json[i], value[i], record)) {
        spdlog::error("{}: list entry {} has the wrong type ({}); keeping its default", record, i,
                      json[i].type_name());
      }
    }
    return true;
  } else if constexpr (IsStringMap<T>) {
    if (!json.is_object()) {
      return false;
    }
    T result;
    for (auto it = json.begin(); it != json.end(); ++it) {
      typename T::mapped_type entry{};
      if (LoadValue(it.value(), entry, record)) {
        result.emplace(it.key(), std::move(entry));
      } else {
        spdlog::error("{}: entry \"{}\" has the wrong type ({}); skipped", record, it.key(), it.value().type_name());
      }
    }
    value = std::move(result);
    return true;
  } else {
    return JsonField::ReadValue(json, value);
  }
}

template <HasFieldList Owner>
std::string FieldList::WriteText(const Owner& owner, int indent) {
  JsonTextWriter out(indent);
  WriteText(out, owner);
  return out.Take();
}

template <HasFieldList Owner>
void FieldList::WriteText(JsonTextWriter& out, const Owner& owner) {
  out.BeginObject();
  ForEach<Owner>([&](const auto& field) {
    using Entry = std::decay_t<decltype(field)>;
    if constexpr (IsField<Entry>) {
      out.Key(field.key);
      WriteTextValue(out, owner.*(field.member));
    } else {
      // As Write: a kept key goes after the known ones, once, and never over a known one.
      const auto& entries = (owner.*(field.member)).entries();
      std::vector<std::string_view> written;
      for (const auto& [key, text] : entries) {
        if (IsKnownKey<Owner>(key) || std::find(written.begin(), written.end(), key) != written.end()) {
          continue;
        }
        if (out.Member(key, text)) {
          written.push_back(key);
        } else {
          spdlog::error("{}: the kept field \"{}\" is not JSON; left out", Owner::RecordName(), key);
        }
      }
    }
  });
  out.EndObject();
}

template <class T>
void FieldList::WriteTextValue(JsonTextWriter& out, const T& value) {
  if constexpr (HasFieldList<T>) {
    WriteText(out, value);
  } else if constexpr (field_traits::IsOptional<T>) {
    if (value) {
      WriteTextValue(out, *value);
    } else {
      out.Null();
    }
  } else if constexpr (IsReference<T>) {
    out.String(value.name());
  } else if constexpr (std::is_enum_v<T>) {
    WriteTextValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsVector<T> || IsArray<T>) {
    out.BeginArray();
    for (const auto& entry : value) {
      WriteTextValue(out, static_cast<const typename T::value_type&>(entry));
    }
    out.EndArray();
  } else if constexpr (IsStringMap<T>) {
    out.BeginObject();
    for (const auto& [key, entry] : value) {
      out.Key(key);
      WriteTextValue(out, entry);
    }
    out.EndObject();
  } else if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out.Integer(value);
  } else if constexpr (std::is_integral_v<T>) {
    out.Unsigned(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out.Float(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.String(value);
  } else {
    // Anything with its own to_json (a date-time) goes through its one small tree.
    out.Value(nlohmann::ordered_json(value));
  }
}

template <class Json, class Entry, class T>
void FieldList::LoadField(const Json& json, const Entry& field, T& value, std::string_view record) {
  const auto it = json.find(field.key);
  if (it == json.end() || it->is_null()) {
    return;
  }
  T loaded = value;
  if (!LoadValue(*it, loaded, record)) {
    spdlog::error("{}: field \"{}\" has the wrong type ({}); keeping its default", record, field.key,
                  it->type_name());
    return;
  }
  if constexpr (std::is_enum_v<T>) {
    if (field.isValid != nullptr && !field.isValid(static_cast<int>(loaded))) {
      spdlog::error("{}: field \"{}\" holds {}, which is not a valid value; keeping its default", record, field.key,
                    static_cast<int>(loaded));
      return;
    }
  }
  if (field.bounded) {
    CheckBounds(loaded, field, [&](const std::string& problem) {
      spdlog::error("{}: {}; clamped", record, problem);
    });
    Clamp(loaded, field.range);
  }
  value = std::move(loaded);
}

// Records and definitions with a field list convert to and from JSON through it.
template <class Json, HasFieldList T>
void to_json(Json& json, const T& value) {
  FieldList::Write(json, value);
}

template <class Json, HasFieldList T>
void from_json(const Json& json, T& value) {
  FieldList::Load(json, value, T::RecordName());
}

}  // namespace vestrel

