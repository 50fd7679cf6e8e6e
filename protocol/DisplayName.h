#pragma once

#include <string_view>

namespace vestrel::protocol {

// A public display name: valid UTF-8 of 3 to 16 characters, none of them a control character, a
// line or paragraph separator or one of the rich-text markup signs '<' and '>', and no space at
// either end. The server refuses any other name; the game checks first to tell the player.
bool IsValidDisplayName(std::string_view name);

inline constexpr int MIN_DISPLAY_NAME_LENGTH = 3;
inline constexpr int MAX_DISPLAY_NAME_LENGTH = 16;

}  // namespace vestrel::protocol
