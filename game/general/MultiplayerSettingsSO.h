#pragma once

#include <tuple>

#include <array>
#include <string>
#include <vector>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class DateTime;
class RandomSource;

// The ranked duels' settings: the rank ladder, its rewards and its monthly seasons. Every table is
// read at the saved rank clamped to 0 ... 4, so a damaged save still finds a row.
class MultiplayerSettingsSO : public DataAsset {
public:
  static constexpr int RANKED_STAGES = 5;
  static constexpr int MAX_PLAYERS = 2;
  static constexpr int MAX_PVP_RANK = RANKED_STAGES - 1;
  // By rank 0 (bronze) ... 4 (diamond).
  static constexpr std::array<int, RANKED_STAGES> RANKED_POINTS{1000, 1100, 1200, 1300, 1400};
  static constexpr std::array<int, RANKED_STAGES> WINS_NEEDED_TO_NEXT_RANK{5, 8, 12, 16, 20};
  static constexpr std::array<int, RANKED_STAGES> RANK_UP_REWARD_AMOUNT{200, 300, 400, 500, 750};
  static constexpr std::array<int, RANKED_STAGES> MIN_VICTORY_REWARD_AMOUNT{10, 15, 20, 25, 30};
  static constexpr std::array<int, RANKED_STAGES> MAX_VICTORY_REWARD_AMOUNT{15, 20, 25, 30, 35};
  static constexpr std::array<const char*, RANKED_STAGES> RANK_NAME_KEYS{
      "id_bronze_rank", "id_silver_rank", "id_gold_rank", "id_platinum_rank", "id_diamond_rank"};
  // One painted badge per rank, index = rank.
  static constexpr std::array<const char*, RANKED_STAGES> RANK_ICONS{
      "Pictures/Ranks/Bronze", "Pictures/Ranks/Silver", "Pictures/Ranks/Gold", "Pictures/Ranks/Platinum",
      "Pictures/Ranks/Diamond"};
  // Season 1 is the month of the first season's date.
  static constexpr int FIRST_SEASON_YEAR = 2025;
  static constexpr int FIRST_SEASON_MONTH = 5;

  void Read(DefinitionReader& reader) override;

  // No field yet; the file's keys are all reported as unknown until one is listed here.
  static constexpr auto Fields() { return std::tuple{}; }

  int maxPvpRank() const { return MAX_PVP_RANK; }
  // The saved rank clamped to 0 ... 4.
  static int currentRank(int savedRank);
  // One below the current rank, clamped to 0 ... 4.
  static int previousRank(int savedRank);
  static int GetConsecutiveWinsNeededToNextRank(int savedRank);
  static int GetRankedPoints(int savedRank);
  // A new list with one obsidian stack for the rank; empty when the library has no obsidian.
  static std::vector<ItemData> GetRankUpReward(int savedRank);
  // The reward just earned by a rank-up to savedRank.
  static std::vector<ItemData> GetPreviousRankUpReward(int savedRank);
  // One obsidian stack drawn uniformly between the rank's bounds, both included.
  static std::vector<ItemData> GetRandomVictoryReward(int savedRank, RandomSource& random);
  // The rank's name key; a rank outside the ladder reads as the nearest rank.
  static std::string GetRankTextKey(int rank);
  // The rank's badge picture; empty (no picture) outside the ladder.
  static std::string GetRankIcon(int rank);
  // Counted in calendar months from the first season, which is 1.
  static int GetSeasonNr(const DateTime& now);
  // The season of the game clock's now.
  static int GetSeasonNr();
};

}  // namespace vestrel
