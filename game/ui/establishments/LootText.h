#pragma once

#include <span>
#include <string>

#include "game/items/ItemData.h"

namespace vestrel {

// A list of stacks as a player reads it: "Wood ×12   Feathers ×4", or a dash for none.
struct LootText {
  static std::string Of(std::span<const ItemData> stacks);
};

}  // namespace vestrel
