#pragma once

#include <cstdint>

namespace vestrel {

// How a card view draws its card.
enum class CardDisplayMode : std::int32_t {
  Normal = 0,
  BacksideOnly = 1,        // always the back
  TypeBackgroundOnly = 2,  // only the frame of the card type; takes no clicks
  Upgradeable = 3,         // a list card with its upgrade button and newly-unlocked mark
};

}  // namespace vestrel
