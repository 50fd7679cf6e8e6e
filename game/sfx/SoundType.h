#pragma once

namespace vestrel {

// The interface and battle sounds; each has its clip on SfxPlayer.
enum class SoundType {
  None = 0,
  Click = 1,
  Return = 2,
  Purchase = 3,
  Upgrade = 4,
  Drink = 5,
  Collect = 6,
  PopupAppear = 7,
  PopupDisappear = 8,
  Add = 9,
  Select = 10,
  DrawCard = 11,
  PlayCard = 12,
  DestroyCard = 13,
  Dissolve = 14,
  DrumRoll = 15,
  TaskDissolve = 16,
  Victory = 17,
  Ready = 18,
};

inline constexpr int SOUND_TYPE_COUNT = 18;  // without None

// The member's name ("Click"); "None" for values outside the enumeration.
const char* SoundTypeName(SoundType type);

}  // namespace vestrel
