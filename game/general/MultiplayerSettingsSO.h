#pragma once

#include <tuple>

#include <array>
#include <vector>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

// The ranked duels' settings: the rank ladder and its rewards.
class MultiplayerSettingsSO : public DataAsset {
public:
  static constexpr int MAX_PVP_RANK = 4;
  // By rank 0 ... 4.
  static constexpr std::array<int, MAX_PVP_RANK + 1> CONSECUTIVE_WINS_NEEDED{5, 8, 12, 16, 20};
  static constexpr std::array<int, MAX_PVP_RANK + 1> RANK_UP_OBSIDIAN{200, 300, 400, 500, 750};

  void Read(DefinitionReader& reader) override;

  // No field yet; the file's keys are all reported as unknown until one is listed here.
  static constexpr auto Fields() { return std::tuple{}; }

  int maxPvpRank() const { return MAX_PVP_RANK; }
  // The saved rank clamped to 0 ... 4.
  static int currentRank(int savedRank);
  static int GetConsecutiveWinsNeededToNextRank(int savedRank);
  // A new list with one obsidian stack for the rank; empty when the library has no obsidian.
  static std::vector<ItemData> GetRankUpReward(int savedRank);
};

}  // namespace vestrel
