#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel {

// Which bucket of the week a player joins. The week node lists its buckets with their player
// counts; the highest-numbered bucket is joined while it has room, else a new one numbered one
// above it. Counting the buckets instead would name a full one again when a number is missing.
class ArenaServerChoice {
public:
  struct Bucket {
    std::string key;
    int playerCount = 0;
  };

  // The bucket's number: the decimal digits after the prefix; none for any other key (no digits,
  // a sign, a leading zero, a number too large).
  static std::optional<int> BucketNumber(std::string_view key, std::string_view serverPrefix);
  // No week node (none, or no bucket of ours in it): serverPrefix + "1".
  static std::string ChooseServerName(const std::vector<Bucket>& weekNode, std::string_view serverPrefix,
                                      int maxPlayersPerServer);
};

}  // namespace vestrel
