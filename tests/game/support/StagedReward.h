#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "game/content/FieldList.h"
#include "game/items/StagedItemReward.h"

namespace vestrel::test {

// A staged reward as a save or a content file would give it: the keys not named keep their defaults.
inline StagedItemReward Staged(std::string_view text) {
  return nlohmann::json::parse(text).get<StagedItemReward>();
}

}  // namespace vestrel::test
