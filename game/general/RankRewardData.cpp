/*
 * Turns one arena reward band into two item stacks, built from the live content's references, and
 * a text for its rank range.
 */
#include "game/general/RankRewardData.h"

#include <spdlog/spdlog.h>

#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/items/ItemSO.h"

namespace vestrel {

namespace {
ItemData Stack(const ItemSO* item, int amount, const char* what) {
  if (item == nullptr) {
    spdlog::error("Arena rank reward: the asset library has no {} item", what);
    // The nameless stack keeps its amount and fills its slot, because the caller returns a fixed
    // array whose positions have a meaning.
    return ItemData(std::string(), amount);
  }
  return ItemData(*item, amount);
}
}  // namespace

std::array<ItemData, 2> RankRewardData::GetRewards() const {
  const auto& references = LiveContent::references();
  return {Stack(references.jade, _jadeReward, "jade"), Stack(references.arenaToken, _arenaTokenReward, "arena token")};
}

std::string RankRewardData::GetRankText() const {
  if (_minRank == _maxRank) {
    return std::to_string(_minRank);
  }
  return std::to_string(_minRank) + " - " + std::to_string(_maxRank);
}

}  // namespace vestrel
