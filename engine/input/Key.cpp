/*
 * Looks up a key's name by using its enum value as a table index.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

std::string_view KeyName(Key key) {
  // The order must match Key: Num0 is 44 and finds "0" there. A name left out would shift the
  // later ones and leave the last entry empty.
  static constexpr std::array<std::string_view, KEY_COUNT> NAMES{
      "Unknown", "Escape", "Tab", "Enter", "Backspace", "Delete", "Space", "Up", "Down", "Left", "Right", "Home",
      "End", "PageUp", "PageDown", "Shift", "Control", "Alt",
      "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
      "V", "W", "X", "Y", "Z",
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  int index = static_cast<int>(key);
  if (index < 0 || index >= KEY_COUNT) return "Unknown";
  return NAMES[static_cast<std::size_t>(index)];
}

}  // namespace engine
