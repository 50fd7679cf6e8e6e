#pragma once

#include <array>
#include <tuple>

#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

// One band of the arena's weekly reward table: the ranks it covers (1 = best) and what it pays.
class RankRewardData {
public:
  RankRewardData() = default;
  RankRewardData(int minRank, int maxRank, int jadeReward, int arenaTokenReward)
      : _minRank(minRank), _maxRank(maxRank), _jadeReward(jadeReward), _arenaTokenReward(arenaTokenReward) {}

  int minRank() const { return _minRank; }
  int maxRank() const { return _maxRank; }
  int jadeReward() const { return _jadeReward; }
  int arenaTokenReward() const { return _arenaTokenReward; }

  bool Contains(int rank) const { return rank >= _minRank && rank <= _maxRank; }
  // Jade first, arena tokens second; a stack of amount 0 stays in its place. A stack whose item the
  // library lacks has no name (and is logged).
  std::array<ItemData, 2> GetRewards() const;
  // "1" for a band of one rank, "4 - 10" otherwise.
  std::string GetRankText() const;

  static constexpr auto Fields() {
    using R = RankRewardData;
    return std::tuple{MakeField("_minRank", &R::_minRank, AtLeast(1)), MakeField("_maxRank", &R::_maxRank, AtLeast(1)),
                      MakeField("_jadeReward", &R::_jadeReward, AtLeast(0)),
                      MakeField("_arenaTokenReward", &R::_arenaTokenReward, AtLeast(0))};
  }

private:
  int _minRank = 1;
  int _maxRank = 1;
  int _jadeReward = 0;
  int _arenaTokenReward = 0;
};

}  // namespace vestrel
