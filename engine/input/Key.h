#pragma once

#include <string_view>

namespace engine {

// Logical keys, independent of keyboard layout. Escape is also what the phone's back key sends.
enum class Key {
  Unknown,
  Escape, Tab, Enter, Backspace, Delete, Space, Up, Down, Left, Right, Home, End, PageUp, PageDown,
  Shift, Control, Alt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count,
};

inline constexpr int KEY_COUNT = static_cast<int>(Key::Count);

std::string_view KeyName(Key key);

}  // namespace engine
