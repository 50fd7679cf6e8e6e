/*
 * Holds one redeemable code and converts it two ways: into the game's item stacks, and into the
 * JSON text that RedeemableCodesSettings writes to the database.
 */
#include "game/settings/RedeemableCodeData.h"

#include <nlohmann/json.hpp>

namespace vestrel {

RedeemableCodeData::RedeemableCodeData(std::string codeName, bool isAvailable, std::vector<LeanItemData> itemRewards)
    : _codeName(std::move(codeName)), _isAvailable(isAvailable), _itemRewards(std::move(itemRewards)) {}

std::vector<ItemData> RedeemableCodeData::GetRewards() const {
  std::vector<ItemData> rewards;
  rewards.reserve(_itemRewards.size());
  for (const LeanItemData& reward : _itemRewards) rewards.emplace_back(reward.objectName(), reward.amount());
  return rewards;
}

std::string RedeemableCodeData::ToJson() const {
  // The ordered type keeps the keys in the order written here; 500 Gold becomes
  // {"_objectName":"Gold","_amount":500}, not the _itemSO and _itemAmount of the authored file.
  nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
  for (const LeanItemData& reward : _itemRewards) {
    rewards.push_back({{"_objectName", reward.objectName()}, {"_amount", reward.amount()}});
  }
  return nlohmann::ordered_json{{"_codeName", _codeName}, {"_isAvailable", _isAvailable}, {"_itemRewards", rewards}}.dump();
}

}  // namespace vestrel
