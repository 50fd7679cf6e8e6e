#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vestrel {

// Reads one saved field over its current (fresh) value. A missing key or a null keeps the value,
// so texts from older versions load with defaults; a value of the wrong type is logged and also
// keeps the default, never throws. Works with both nlohmann::json and nlohmann::ordered_json; the
// caller holds the JSON, so it has the full library included.
class JsonField {
public:
  // The record's text is not an object at all: logged, nothing read.
  template <class Json>
  static bool CheckObject(const Json& json, std::string_view record) {
    if (json.is_object()) {
      return true;
    }
    LogNotAnObject(record, json.type_name());
    return false;
  }

  // Returns true when the key was present and read.
  template <class Json, class T>
  static bool Read(const Json& json, std::string_view key, T& field, std::string_view record) {
    if (!json.is_object()) {
      return false;
    }
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
      return false;
    }
    if (ReadValue(*it, field)) {
      return true;
    }
    LogWrongType(record, key, it->type_name());
    return false;
  }

  // Converts one JSON value; false (field untouched) when its type or range does not fit.
  template <class Json, class T>
  static bool ReadValue(const Json& value, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) {
        return false;
      }
      field = value.template get<bool>();
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(value, field);
    } else if constexpr (std::is_floating_point_v<T>) {
      return ReadNumber(value, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) {
        return false;
      }
      field = value.template get<std::string>();
      return true;
    } else if constexpr (requires { ReadJsonValue(value, field); }) {
      // Values saved as text (DateTime) bring their own non-throwing reader.
      return ReadJsonValue(value, field);
    } else {
      // Records with their own from_json; they read over a fresh value and never throw.
      if (!value.is_object()) {
        return false;
      }
      T fresh{};
      from_json(value, fresh);
      field = std::move(fresh);
      return true;
    }
  }

  // A list: a wrong container type is logged and defaulted; a wrong element is logged and skipped.
  template <class Json, class T>
  static bool Read(const Json& json, std::string_view key, std::vector<T>& field, std::string_view record) {
    if (!json.is_object()) {
      return false;
    }
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
      return false;
    }
    if (!it->is_array()) {
      LogNotAList(record, key, it->type_name());
      return false;
    }
    std::vector<T> result;
    result.reserve(it->size());
    for (const auto& element : *it) {
      T item{};
      if (ReadValue(element, item)) {
        result.push_back(std::move(item));
      } else {
        LogWrongEntry(record, key, element.type_name());
      }
    }
    field = std::move(result);
    return true;
  }

  // A finite number that the field's type can hold: 1e300 is no float (it would read as infinity).
  template <class Json, class T>
  static bool ReadNumber(const Json& value, T& field) {
    if (!value.is_number()) {
      return false;
    }
    const double d = value.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      return false;
    }
    field = static_cast<T>(d);
    return true;
  }

  // The one integer conversion: integers, and floats without a fraction (3.0, written by some
  // editors for 3), that the field's type can hold.
  template <class Json, class T>
  static bool ReadInteger(const Json& value, T& field) {
    long double number = 0;
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      number = static_cast<long double>(value.template get<std::int64_t>());
    } else if (value.is_number_unsigned()) {
      number = static_cast<long double>(value.template get<std::uint64_t>());
    } else if (value.is_number_float()) {
      const double d = value.template get<double>();
      if (!std::isfinite(d) || std::trunc(d) != d) {
        return false;
      }
      number = static_cast<long double>(d);
    } else {
      return false;
    }
    if (number < static_cast<long double>(std::numeric_limits<T>::min()) ||
        number > static_cast<long double>(std::numeric_limits<T>::max())) {
      return false;
    }
    field = static_cast<T>(number);
    return true;
  }

  // A value quoted in a message, cut to its first and last bytes past `limit` (a 10 MB path in a
  // log line helps nobody); never cuts inside a UTF-8 character.
  static constexpr std::size_t QUOTE_LIMIT = 160;
  static std::string Shortened(std::string_view text, std::size_t limit = QUOTE_LIMIT);

  // The log lines of the readers above (kept out of line, so that this header needs no logger).
  static void LogNotAnObject(std::string_view record, std::string_view found);
  static void LogWrongType(std::string_view record, std::string_view key, std::string_view found);
  static void LogNotAList(std::string_view record, std::string_view key, std::string_view found);
  static void LogWrongEntry(std::string_view record, std::string_view key, std::string_view found);
};

}  // namespace vestrel
