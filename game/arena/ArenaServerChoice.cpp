#include "game/arena/ArenaServerChoice.h"

#include <utility>

#include "protocol/ArenaRules.h"

namespace vestrel {

std::optional<int> ArenaServerChoice::BucketNumber(std::string_view key, std::string_view serverPrefix) {
  return protocol::ArenaBucketNumber(key, serverPrefix);
}

std::string ArenaServerChoice::ChooseServerName(const std::vector<Bucket>& weekNode, std::string_view serverPrefix,
                                                int maxPlayersPerServer) {
  // The server chooses with the same rule; this is the one rule, seen from the game.
  std::vector<std::pair<std::string, int>> buckets;
  buckets.reserve(weekNode.size());
  for (const auto& bucket : weekNode) buckets.emplace_back(bucket.key, bucket.playerCount);
  return protocol::ArenaChooseServerName(buckets, serverPrefix, maxPlayersPerServer);
}

}  // namespace vestrel
