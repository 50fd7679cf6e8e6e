#pragma once

namespace vestrel {

// The colours skill descriptions and rank changes may ask for; stored and passed as the number.
enum class TextColor : int {
  Red_Pomegranate = 0,
  Green_Nephritis = 1,
  Blue_BelizeHole = 2,
  Yellow_Sunflower = 3,
  Cyan_Greensea = 4,
};

constexpr bool IsValidTextColor(int value) { return value >= 0 && value <= 4; }

}  // namespace vestrel
