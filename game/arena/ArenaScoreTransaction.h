#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace vestrel {

// The handler of a score transaction on a bucket record: the record as stored now in, the record
// to store out. A record without a score starts from the week's start score, so a record created
// by a defence save before the first write does not fall to 0 plus the change.
class ArenaScoreTransaction {
public:
  // Integers come as 64 bits: the low 32 bits are the score, the change is added without wrapping
  // (the sum stops at the int limits). None (abort, nothing written) when the stored score is not
  // an integer.
  static std::optional<nlohmann::json> Apply(const nlohmann::json& record, int scoreIncrease, int startScore);
};

}  // namespace vestrel
