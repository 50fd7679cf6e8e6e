/*
 * Checks keys and values before a store touches its data, giving the first broken rule as a
 * Validation error and nullopt when there is none. The set and map checks test the count first,
 * then run CheckKey on one entry after another in key order, so a single bad entry refuses the
 * whole request.
 */
#include "platform/cloud/CloudKeyValueRules.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vestrel::platform {

namespace {

CloudSaveError Invalid(std::string message) { return {CloudSaveErrorKind::Validation, std::move(message)}; }

// Plain ASCII ranges, so the answer does not depend on the locale. A dot or a slash is refused.
bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::optional<CloudSaveError> CloudKeyValueRules::CheckKey(std::string_view key) {
  if (key.empty()) return Invalid("empty key");
  if (key.size() > MAX_KEY_LENGTH) return Invalid(fmt::format("key of {} characters; at most {}", key.size(), MAX_KEY_LENGTH));
  for (const char c : key) {
    if (!IsKeyCharacter(c)) return Invalid("key with a character other than letters, digits, '_' and '-'");
  }
  return std::nullopt;
}

std::optional<CloudSaveError> CloudKeyValueRules::CheckKeys(const std::set<std::string>& keys) {
  if (keys.size() > MAX_KEYS_PER_CALL) return Invalid(fmt::format("{} keys in one call; at most {}", keys.size(), MAX_KEYS_PER_CALL));
  for (const std::string& key : keys) {
    if (auto error = CheckKey(key)) return error;
  }
  return std::nullopt;
}

std::optional<CloudSaveError> CloudKeyValueRules::CheckValues(const std::map<std::string, std::string>& values) {
  if (values.size() > MAX_KEYS_PER_CALL) {
    return Invalid(fmt::format("{} keys in one call; at most {}", values.size(), MAX_KEYS_PER_CALL));
  }
  for (const auto& [key, value] : values) {
    if (auto error = CheckKey(key)) return error;
    // The size is tested before the parse, so an oversized text is never parsed. An empty text
    // passes here but is refused below, since JSON needs a value.
    if (value.size() > MAX_VALUE_BYTES) {
      return Invalid(fmt::format("value of \"{}\" is {} bytes; at most {}", key, value.size(), MAX_VALUE_BYTES));
    }
    if (!nlohmann::json::accept(value)) return Invalid(fmt::format("value of \"{}\" is not JSON text", key));
  }
  return std::nullopt;
}

}  // namespace vestrel::platform
