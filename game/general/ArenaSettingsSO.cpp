/*
 * Checks the arena's settings and answers questions about scores, tokens, made-up names and weekly
 * rewards from them. Fields are read and references resolved through the shared field list, and
 * Validate() then adds the rules that span several fields. It only reports, so the getters keep
 * their own fallbacks for empty lists and an empty score range.
 */
#include "game/general/ArenaSettingsSO.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/content/ContentReport.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/items/ItemSO.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/Rounding.h"
#include "protocol/ArenaRules.h"

namespace vestrel {

void ArenaSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

void ArenaSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void ArenaSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  if (_serverPrefix.empty()) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), "the server prefix is empty");
  }
  // Equality is reported too, because the difference of these two is the divisor in
  // GetArenaTokenReward().
  if (_maxScoreChange <= _minVictoryScoreChange) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("the largest score change {} is not above the smallest victory change {}", _maxScoreChange,
                           _minVictoryScoreChange));
  }
  if (_minDefeatScoreChange > _maxScoreChange) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(),
               fmt::format("the smallest defeat change {} is above the largest change {}", _minDefeatScoreChange,
                           _maxScoreChange));
  }
  if (_minArenaTokenRewardOnVictory > _maxArenaTokenRewardOnVictory) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), "the victory token minimum is above the maximum");
  }
  int lastMaxRank = 0;
  // Bands must rise without sharing a rank: after 1 - 3, a band 3 - 10 is reported. As the
  // comparison starts from 0, a first band starting below rank 1 is reported as well. Gaps between
  // bands pass.
  for (const auto& band : _rankRewardData) {
    if (band.minRank() > band.maxRank()) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("the rank band {} - {} ends before it starts", band.minRank(), band.maxRank()));
    } else if (band.minRank() <= lastMaxRank) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("the rank band {} - {} overlaps the band before it or is out of order", band.minRank(),
                             band.maxRank()));
    }
    // Keeps the highest end so far, not the latest one. After 1 - 10 and 2 - 5, a band 6 - 12 is
    // still found to overlap.
    lastMaxRank = std::max(lastMaxRank, band.maxRank());
  }
}

ArenaSettingsSO::ScoreChanges ArenaSettingsSO::GetScoreChanges(int playerScore, int enemyScore, bool isVictory) const {
  // The server scores the same battle with the same rule.
  const protocol::ArenaScoreRules rules{_minVictoryScoreChange, _minDefeatScoreChange, _maxScoreChange,
                                        _maxScoreDifference, _scoreWinBonus};
  const auto changes = protocol::ArenaGetScoreChanges(rules, playerScore, enemyScore, isVictory);
  return {changes.playerScoreIncrease, changes.enemyScoreIncrease};
}

int ArenaSettingsSO::GetArenaTokenReward(int scoreChange) const {
  if (scoreChange < 0) {
    return _arenaTokenRewardOnDefeat;
  }
  const int range = _maxScoreChange - _minVictoryScoreChange;
  // Without a range there is nothing to scale by, so any change that is not negative pays the
  // maximum.
  if (range <= 0) {
    return _maxArenaTokenRewardOnVictory;
  }
  // With the default values, a change of 10 is 9 / 19 of the range, about 0.474, which adds 47 to
  // the minimum of 100 and pays 147 tokens. A change of 20 pays the full 200.
  const float share = static_cast<float>(scoreChange - _minVictoryScoreChange) / static_cast<float>(range);
  return _minArenaTokenRewardOnVictory +
         Rounding::RoundProduct(share, static_cast<float>(_maxArenaTokenRewardOnVictory - _minArenaTokenRewardOnVictory));
}

std::string ArenaSettingsSO::GetRandomFakePlayerName(RandomSource& random) const {
  if (_fakePlayerNames.empty()) {
    return {};
  }
  return _fakePlayerNames[static_cast<std::size_t>(random.Next(static_cast<int>(_fakePlayerNames.size())))];
}

// A rank that no band covers gets the last band's rewards, even if it falls into a gap between
// earlier bands. The empty list is handled first because back() needs an element.
std::vector<ItemData> ArenaSettingsSO::GetWeeklyRewards(int rank) const {
  if (_rankRewardData.empty()) return {};
  const RankRewardData* band = GetRankRewardData(rank);
  const auto stacks = (band != nullptr ? *band : _rankRewardData.back()).GetRewards();
  return {stacks.begin(), stacks.end()};
}

// The first match wins where bands overlap. The pointer refers into this asset's own list, so it
// must not outlive the asset or a new read of it.
const RankRewardData* ArenaSettingsSO::GetRankRewardData(int rank) const {
  for (const auto& band : _rankRewardData) {
    if (band.Contains(rank)) {
      return &band;
    }
  }
  return nullptr;
}

}  // namespace vestrel
