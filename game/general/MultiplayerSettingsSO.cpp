/*
 * Answers ranked-duel questions by turning a saved rank into a row of the header's constant
 * tables, without any per-object state. The reward getters choose an amount first and leave the
 * item to one shared helper, which takes it from the live content's references. The season number
 * depends on a date instead of a rank, either passed in or read from the game clock.
 */
#include "game/general/MultiplayerSettingsSO.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/content/DateTime.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/items/ItemSO.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

namespace {

// A missing item is logged under the caller's label and gives an empty list, so callers cannot
// count on a first element.
std::vector<ItemData> Obsidian(int amount, const char* what) {
  const ItemSO* obsidian = LiveContent::references().obsidian;
  if (obsidian == nullptr) {
    spdlog::error("{}: the asset library has no obsidian item", what);
    return {};
  }
  return {ItemData(*obsidian, amount)};
}

// The clamp runs before the cast: a saved rank of -1 becomes row 0 instead of a huge unsigned
// index.
std::size_t Row(int savedRank) { return static_cast<std::size_t>(MultiplayerSettingsSO::currentRank(savedRank)); }

}  // namespace

// No field yet: every key in the file is reported as unknown, so nothing is silently dropped.
void MultiplayerSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

int MultiplayerSettingsSO::currentRank(int savedRank) { return std::clamp(savedRank, 0, MAX_PVP_RANK); }

// The saved rank is clamped before the subtraction, so 9 becomes 4 and gives 3; the second clamp
// keeps rank 0 at 0.
int MultiplayerSettingsSO::previousRank(int savedRank) {
  return std::clamp(currentRank(savedRank) - 1, 0, MAX_PVP_RANK);
}

int MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(int savedRank) {
  return WINS_NEEDED_TO_NEXT_RANK[Row(savedRank)];
}

int MultiplayerSettingsSO::GetRankedPoints(int savedRank) { return RANKED_POINTS[Row(savedRank)]; }

std::vector<ItemData> MultiplayerSettingsSO::GetRankUpReward(int savedRank) {
  return Obsidian(RANK_UP_REWARD_AMOUNT[Row(savedRank)], "Rank-up reward");
}

// The amount sits in the row of the rank that was left: a rank-up to 2 reads row 1 and pays 300.
std::vector<ItemData> MultiplayerSettingsSO::GetPreviousRankUpReward(int savedRank) {
  return Obsidian(RANK_UP_REWARD_AMOUNT[static_cast<std::size_t>(previousRank(savedRank))], "Rank-up reward");
}

std::vector<ItemData> MultiplayerSettingsSO::GetRandomVictoryReward(int savedRank, RandomSource& random) {
  const std::size_t row = Row(savedRank);
  // The + 1 lets the upper bound itself be drawn: rank 0 passes 10 and 16 for a stack of 10 to 15.
  const int amount = random.Range(MIN_VICTORY_REWARD_AMOUNT[row], MAX_VICTORY_REWARD_AMOUNT[row] + 1);
  return Obsidian(amount, "Ranked victory reward");
}

std::string MultiplayerSettingsSO::GetRankTextKey(int rank) { return RANK_NAME_KEYS[Row(rank)]; }

// Not clamped, unlike the name key: rank 5 gives an empty string here but the diamond key there.
std::string MultiplayerSettingsSO::GetRankIcon(int rank) {
  if (rank < 0 || rank >= RANKED_STAGES) return {};
  return RANK_ICONS[static_cast<std::size_t>(rank)];
}

// Month 5 of 2025 gives 1, and month 1 of 2026 gives 12 + 1 - 5 + 1 = 9. Earlier months give 0 or
// less.
int MultiplayerSettingsSO::GetSeasonNr(const DateTime& now) {
  return (now.year() - FIRST_SEASON_YEAR) * 12 + now.month() - FIRST_SEASON_MONTH + 1;
}

int MultiplayerSettingsSO::GetSeasonNr() { return GetSeasonNr(TimeSystem::currentDateTime()); }

}  // namespace vestrel
