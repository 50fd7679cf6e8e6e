#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vestrel {

// The languages of the text table; the value is what the player's settings store.
enum class Language : int {
  English = 0,
  French = 1,
  Dutch = 2,
  Spanish = 3,
  Portuguese = 4,
  Italian = 5,
  German = 6,
};

inline constexpr int LANGUAGE_COUNT = 7;

// The table's column code of each language, in value order.
inline constexpr std::array<std::string_view, LANGUAGE_COUNT> LANGUAGE_CODES{"en", "fr", "nl", "es", "pt", "it", "de"};

// Each language's name in itself, in value order: how the language lists show them.
inline constexpr std::array<std::string_view, LANGUAGE_COUNT> LANGUAGE_NAMES{
    "English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"};

inline constexpr std::string_view LanguageCode(Language language) {
  const int index = static_cast<int>(language);
  return index >= 0 && index < LANGUAGE_COUNT ? LANGUAGE_CODES[static_cast<std::size_t>(index)] : std::string_view{};
}

// The language of a stored value; none for a value outside 0 ... 6.
inline constexpr std::optional<Language> LanguageFromValue(int value) {
  if (value < 0 || value >= LANGUAGE_COUNT) {
    return std::nullopt;
  }
  return static_cast<Language>(value);
}

}  // namespace vestrel
