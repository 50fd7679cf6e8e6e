/*
 * Works out the record to write back from the one read, touching no database itself. It changes
 * the score in a copy and leaves the other fields as they came.
 */
#include "game/arena/ArenaScoreTransaction.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/saving/data/ArenaUserData.h"

namespace vestrel {

std::optional<nlohmann::json> ArenaScoreTransaction::Apply(const nlohmann::json& record, int scoreIncrease,
                                                          int startScore) {
  // Null or any other non-object counts as an empty record: with start score 1000 and change 25,
  // the result holds only the score 1025.
  nlohmann::json result = record.is_object() ? record : nlohmann::json::object();
  const std::string key(ArenaUserData::str_arenaScore);
  std::int64_t base = startScore;
  if (auto stored = result.find(key); stored != result.end() && !stored->is_null()) {
    if (!stored->is_number_integer()) {
      spdlog::error("Arena score transaction: the stored score is not an integer ({}); nothing written",
                    stored->dump());
      return std::nullopt;
    }
    const auto raw = stored->is_number_unsigned() ? static_cast<std::int64_t>(stored->get<std::uint64_t>())
                                                  : stored->get<std::int64_t>();
    // The unsigned casts drop the high bits before the sign is read: a stored 4294967301 (2^32 +
    // 5) becomes 5, and a change of 10 then writes 15.
    base = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(raw)));
  }
  std::int64_t sum = base + scoreIncrease;
  if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
  result[key] = static_cast<int>(sum);
  return result;
}

}  // namespace vestrel
