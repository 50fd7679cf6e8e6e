/*
 * Writes one player's line of the result screen. Rank and score share WithChange, so both follow
 * the same sign rule: the caller passes a positive change for an improvement, and nothing here
 * compares old and new values.
 */
#include "game/arena_screens/RankChangeDisplay.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/arena_screens/ArenaPlayerDisplay.h"
#include "game/saving/data/ArenaUserData.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/TextColor.h"

namespace vestrel {

namespace {

// A value of 1520 with a change of 20 reads 1520 (+20), with only the bracketed part coloured; a
// change of 0 leaves the plain number.
std::string WithChange(int value, int change) {
  if (change > 0) {
    return fmt::format("{}{} (+{}){}", value, ColorPalette::GetTextColor(TextColor::Green_Nephritis), change,
                       ColorPalette::colorEnd());
  }
  if (change < 0) {
    // The minus sign is already in the format, so the change is negated to print its size.
    // Widening it first matters because negating the lowest int would overflow.
    return fmt::format("{}{} (-{}){}", value, ColorPalette::GetTextColor(TextColor::Red_Pomegranate),
                       -static_cast<long long>(change), ColorPalette::colorEnd());
  }
  return std::to_string(value);
}

}  // namespace

std::string RankChangeDisplay::GetRankValueString(int newRank, int rankIncrease) { return WithChange(newRank, rankIncrease); }

std::string RankChangeDisplay::GetArenaScoreString(int newArenaScore, int scoreIncrease) {
  return WithChange(newArenaScore, scoreIncrease);
}

void RankChangeDisplay::SetUI(const ArenaUserData& arenaUserData, int newRank, int rankIncrease, int scoreIncrease) {
  if (_parts.rankText != nullptr) _parts.rankText->SetText(GetRankValueString(newRank, rankIncrease));
  if (_parts.arenaScoreText != nullptr)
    _parts.arenaScoreText->SetText(GetArenaScoreString(arenaUserData.arenaScore(), scoreIncrease));
  if (_parts.playerName != nullptr) _parts.playerName->SetText(arenaUserData.displayName());
  ArenaPlayerDisplay::SetHero(_parts.simpleHeroDisplay, arenaUserData, false);
}

}  // namespace vestrel
