/*
 * Moves the player along the ranked ladder through a win counter that falls by 1 or rises by 2.
 * Reaching the wins the current rank needs pays a reward and raises the rank. At the top rank the
 * counter is capped instead and the reward is paid once, until DeRankIfNextSeason clears its flag.
 */
#include "game/saving/data/RankedPvPData.h"

#include <algorithm>

#include "game/general/MultiplayerSettingsSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/SaturatingInt.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void RankedPvPData::CorrectRankedPvpWinsIfLessThanZero() { _consecutivePvPWins = std::max(0, _consecutivePvPWins); }

void RankedPvPData::DecreaseRankedPvpWins() { _consecutivePvPWins = SaturatingInt::Add(_consecutivePvPWins, -1); }

void RankedPvPData::AddRankedPvpWin() {
  _consecutivePvPWins = SaturatingInt::Add(_consecutivePvPWins, 2);
  const int needed = MultiplayerSettingsSO::GetConsecutiveWinsNeededToNextRank(_currentRank);
  if (_currentRank >= MultiplayerSettingsSO::MAX_PVP_RANK) {
    if (_consecutivePvPWins < needed) {
      return;
    }
    _consecutivePvPWins = needed;
    if (!_finalRewardObtained) {
      _finalRewardObtained = true;
      SaveMaster::inventory().AddBattleRewards(MultiplayerSettingsSO::GetRankUpReward(_currentRank));
    }
    return;
  }
  if (_consecutivePvPWins < needed) {
    return;
  }
  // The reward is looked up before the increment, so it is the one filed under the rank being
  // left.
  SaveMaster::inventory().AddBattleRewards(MultiplayerSettingsSO::GetRankUpReward(_currentRank));
  ++_currentRank;
  _consecutivePvPWins = 0;
  _showRankUpDisplay = true;
  _holdBattleRewardsManager = true;
}

bool RankedPvPData::DeRankIfNextSeason() {
  const int months = TimeSystem::GetMonthsDifference(_lastDerankTime);
  if (months <= 0) {
    return false;
  }
  // Three months at rank 2 give 2 - 3 = -1, which is raised to rank 0.
  _currentRank = std::max(0, _currentRank - months);
  _consecutivePvPWins = 0;
  _lastDerankTime = TimeSystem::currentDateTime();
  _finalRewardObtained = false;
  return true;
}

}  // namespace vestrel
