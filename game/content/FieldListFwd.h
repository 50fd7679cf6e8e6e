#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

#include "game/content/AssetReference.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldEntry.h"
#include "game/content/JsonTextWriter.h"

namespace vestrel {

template <class T>
concept HasFieldList = requires { T::Fields(); };

namespace field_traits {
template <class T>
inline constexpr bool IsVector = false;
template <class T, class A>
inline constexpr bool IsVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool IsArray = false;
template <class T, std::size_t N>
inline constexpr bool IsArray<std::array<T, N>> = true;
template <class T>
inline constexpr bool IsStringMap = false;
template <class T, class C, class A>
inline constexpr bool IsStringMap<std::map<std::string, T, C, A>> = true;
template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool IsReference = false;
template <class T>
inline constexpr bool IsReference<AssetReference<T>> = true;
template <class T>
inline constexpr bool IsKindPointer = false;
template <class T>
inline constexpr bool IsKindPointer<std::unique_ptr<T>> = requires { T::Registry(); };
template <class T>
concept RecordList = IsVector<T> && HasFieldList<typename T::value_type>;
template <class T>
concept ReferenceList = IsVector<T> && IsReference<typename T::value_type>;
template <class T>
concept KindPointerList = IsVector<T> && IsKindPointer<typename T::value_type>;
template <class T>
concept NumberList = (IsVector<T> || IsArray<T>) && std::is_arithmetic_v<typename T::value_type> &&
                     !std::is_same_v<typename T::value_type, bool>;
}  // namespace field_traits

// Walks a type's one field list (its static Fields(), see Field.h) to read it from a content file,
// resolve and check its references and bounds, write it as JSON in the listed order and load it
// from a saved text. Content reading is strict (every unknown key and wrong type is reported);
// loading a save is tolerant (a missing key keeps the default, a wrong type is logged and keeps it,
// an out-of-range number is logged and clamped).
//
// This header is the light half, for headers: the content reading, resolving and checking, and
// the saved-record operations declared only. Sources that write or load saved records include
// FieldList.h, which defines those with the full JSON library.
class FieldList {
  template <class T>
  static constexpr bool IsVector = field_traits::IsVector<T>;
  template <class T>
  static constexpr bool IsArray = field_traits::IsArray<T>;
  template <class T>
  static constexpr bool IsStringMap = field_traits::IsStringMap<T>;
  template <class T>
  static constexpr bool IsReference = field_traits::IsReference<T>;
  template <class T>
  static constexpr bool IsKindPointer = field_traits::IsKindPointer<T>;

public:
  // ---- definitions ----

  template <HasFieldList Owner>
  static void Read(DefinitionReader& reader, Owner& owner) {
    ForEach<Owner>([&](const auto& field) {
      if constexpr (IsField<std::decay_t<decltype(field)>>) {
        ReadDefinitionField(reader, field, owner.*(field.member));
      }
    });
  }

  // Turns every AssetReference (alone or in a list) into its definition; dangling names reported.
  template <HasFieldList Owner>
  static void Resolve(Owner& owner, const DefinitionLookup& lookup, ContentReport& report, const std::string& asset) {
    ForEach<Owner>([&](const auto& field) {
      if constexpr (IsField<std::decay_t<decltype(field)>>) {
        ResolveValue(owner.*(field.member), field.key, lookup, report, asset,
                     field.requirement == FieldRequirement::NamesAsset);
      }
    });
  }

  // Reports every number outside its field's bounds.
  template <HasFieldList Owner>
  static void Validate(const Owner& owner, ContentReport& report, const std::string& asset) {
    ForEach<Owner>([&](const auto& field) {
      if constexpr (IsField<std::decay_t<decltype(field)>>) {
        if (field.bounded) {
          CheckBounds(owner.*(field.member), field, [&](const std::string& problem) {
            report.Add(ContentErrorKind::InvalidValue, asset, problem);
          });
        }
      }
    });
  }

  // The field of that key when it holds a T; none otherwise (for code that reaches a field by its
  // saved key, as tasks reach the statistics counter they follow).
  template <class T, HasFieldList Owner>
  static const T* Find(const Owner& owner, std::string_view key) {
    const T* found = nullptr;
    ForEach<Owner>([&](const auto& field) {
      using Entry = std::decay_t<decltype(field)>;
      if constexpr (IsField<Entry>) {
        if constexpr (std::is_same_v<typename Entry::ValueType, T>) {
          if (found == nullptr && field.key == key) {
            found = &(owner.*(field.member));
          }
        }
      }
    });
    return found;
  }

  // ---- saved records ----

  template <class Json, HasFieldList Owner>
  static void Write(Json& json, const Owner& owner);

  template <class Json, HasFieldList Owner>
  static Json Write(const Owner& owner);

  // Reads over the record's current (fresh) values; record names it in log lines.
  template <class Json, HasFieldList Owner>
  static void Load(const Json& json, Owner& owner, std::string_view record);

  template <class Json>
  static bool NestedDeeperThan(const Json& value, int maxDepth);

  // One value as JSON: numbers, text, enumerations (as their number), lists, string-keyed maps,
  // records with a field list, and anything with its own to_json.
  template <class Json, class T>
  static Json WriteValue(const T& value);

  // Converts one saved value over value; false (value untouched) when its type does not fit.
  template <class Json, class T>
  static bool LoadValue(const Json& json, T& value, std::string_view record);

  // The record as JSON text straight from its fields, the same text as
  // Write<nlohmann::ordered_json>(owner).dump(indent) without building the tree in between.
  template <HasFieldList Owner>
  static std::string WriteText(const Owner& owner, int indent = JsonTextWriter::COMPACT);

  template <HasFieldList Owner>
  static void WriteText(JsonTextWriter& out, const Owner& owner);

  template <class T>
  static void WriteTextValue(JsonTextWriter& out, const T& value);

private:
  template <class Entry>
  static constexpr bool IsField = requires(Entry entry) { entry.key; };

  static bool AnyNumber(int) { return true; }

  template <class Owner, class Visit>
  static void ForEach(Visit&& visit) {
    static constexpr auto fields = Owner::Fields();
    std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
  }

  template <class Owner>
  static bool IsKnownKey(std::string_view key) {
    bool known = false;
    ForEach<Owner>([&](const auto& field) {
      if constexpr (IsField<std::decay_t<decltype(field)>>) {
        known = known || field.key == key;
      }
    });
    return known;
  }

  template <class Entry, class T>
  static void ReadDefinitionField(DefinitionReader& reader, const Entry& field, T& value) {
    const std::string_view key = field.key;
    if constexpr (!IsKindPointer<T>) {
      if (field.requirement == FieldRequirement::Required) {
        reader.Require(key);
      }
    }
    if constexpr (HasFieldList<T>) {
      if (const auto* node = reader.ReadObject(key)) {
        DefinitionReader nested(*node, fmt::format("{} / {}", reader.asset(), key), reader.report());
        Read(nested, value);
        nested.Finish();
      }
    } else if constexpr (field_traits::RecordList<T>) {
      T records;
      const bool keepPlace = field.requirement == FieldRequirement::KeepsPlace;
      if (reader.ReadRecordEntries(key, keepPlace, [&](const nlohmann::json* entry, std::string label) {
            typename T::value_type record{};
            if (entry != nullptr) {
              DefinitionReader nested(*entry, std::move(label), reader.report());
              Read(nested, record);
              nested.Finish();
            }
            records.push_back(std::move(record));
          })) {
        value = std::move(records);
      }
    } else if constexpr (IsReference<T>) {
      std::string name;
      reader.ReadReference(key, name);
      value.SetName(std::move(name));
    } else if constexpr (field_traits::ReferenceList<T>) {
      std::vector<std::string> names;
      if (reader.ReadReferenceList(key, names)) {
        value.clear();
        for (auto& name : names) {
          value.emplace_back().SetName(std::move(name));
        }
      }
    } else if constexpr (IsKindPointer<T>) {
      value = T::element_type::Registry().ReadField(reader, key, field.requirement == FieldRequirement::Required);
    } else if constexpr (field_traits::KindPointerList<T>) {
      T entries;
      if (reader.ReadEntries(key, [&](const nlohmann::json& json, std::string label) {
            auto entry = T::value_type::element_type::Registry().Load(json, label, reader.report());
            if (entry != nullptr) {
              entries.push_back(std::move(entry));
            }
          })) {
        value = std::move(entries);
      }
    } else if constexpr (std::is_enum_v<T>) {
      reader.ReadEnum(key, value, field.isValid != nullptr ? field.isValid : &AnyNumber);
    } else {
      reader.Read(key, value);
    }
  }

  template <class T>
  static void ResolveValue(T& value, std::string_view key, const DefinitionLookup& lookup, ContentReport& report,
                           const std::string& asset, bool required = false) {
    if constexpr (IsReference<T>) {
      using Target = std::remove_cv_t<std::remove_pointer_t<decltype(value.get())>>;
      value.Set(lookup.template Resolve<Target>(value.name(), key, asset, report, required));
    } else if constexpr (field_traits::ReferenceList<T>) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        ResolveValue(value[i], fmt::format("{}[{}]", key, i), lookup, report, asset);
      }
    } else if constexpr (HasFieldList<T>) {
      Resolve(value, lookup, report, fmt::format("{} / {}", asset, key));
    } else if constexpr (field_traits::RecordList<T>) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        Resolve(value[i], lookup, report, fmt::format("{} / {}[{}]", asset, key, i));
      }
    }
  }

  // Calls problem(text) for a number, or each number of a list, outside the bounds.
  template <class T, class Entry, class Problem>
  static void CheckBounds(const T& value, const Entry& field, Problem&& problem) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      const double number = static_cast<double>(value);
      if (!(number >= field.range.min && number <= field.range.max)) {
        problem(BoundsText(field, fmt::format("{}", value), number));
      }
    } else if constexpr (field_traits::NumberList<T>) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        const double number = static_cast<double>(value[i]);
        if (!(number >= field.range.min && number <= field.range.max)) {
          problem(BoundsText(field, fmt::format("entry {} is {}", i, value[i]), number));
        }
      }
    }
  }

  template <class Entry>
  static std::string BoundsText(const Entry& field, const std::string& found, double number) {
    if (!std::isfinite(number)) {
      // A number too large for its type reads as infinity.
      return fmt::format("field \"{}\": {} is not a finite number", field.key, found);
    }
    if (field.range.max >= 1.0e300) {
      return fmt::format("field \"{}\": {}, must be at least {}", field.key, found, field.range.min);
    }
    return fmt::format("field \"{}\": {}, must be from {} to {}", field.key, found, field.range.min, field.range.max);
  }

  template <class T>
  static void Clamp(T& value, const FieldRange& range) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      // Integers clamp to the nearest whole number inside the bounds; an int field's upper bound
      // may stand above the int range, which must not be converted back.
      const double number = static_cast<double>(value);
      const double low = std::is_integral_v<T> ? std::ceil(range.min) : range.min;
      const double high = std::min(std::is_integral_v<T> ? std::floor(range.max) : range.max,
                                   static_cast<double>(std::numeric_limits<T>::max()));
      if (number < low) {
        value = static_cast<T>(low);
      } else if (number > high) {
        value = static_cast<T>(high);
      }
    } else if constexpr (field_traits::NumberList<T>) {
      for (auto& entry : value) {
        Clamp(entry, range);
      }
    }
  }


  template <class Json, class Entry, class T>
  static void LoadField(const Json& json, const Entry& field, T& value, std::string_view record);
};

}  // namespace vestrel
