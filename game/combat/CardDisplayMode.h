#pragma once

namespace vestrel {

// How a card view shows its card.
enum class CardDisplayMode { Normal = 0, BacksideOnly = 1, TypeBackgroundOnly = 2, Upgradeable = 3 };

}  // namespace vestrel
