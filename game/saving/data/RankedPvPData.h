#pragma once

#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// The monthly ranked ladder of the realtime duels: the rank, the wins towards the next rank, the
// last season reset and the rank-up flags.
class RankedPvPData {
public:
  void CorrectRankedPvpWinsIfLessThanZero();
  void DecreaseRankedPvpWins();
  // A victory nets +1 over the win taken at the duel's start; a rank-up adds the rank's reward to
  // the pending battle rewards.
  void AddRankedPvpWin();
  // Each calendar month begun since the last reset costs one rank; answers whether one applied.
  bool DeRankIfNextSeason();
  void ResetShowRankUpDisplay() { _showRankUpDisplay = false; }
  void ResetHoldBattleRewardsManager() { _holdBattleRewardsManager = false; }

  bool holdBattleRewardsManager() const { return _holdBattleRewardsManager; }

#define VESTREL_RANKED_PVP_DATA_FIELDS(FIELD)  \
  FIELD(int, currentRank, 0, Between(0, 4))     \
  FIELD(int, consecutivePvPWins, 0)             \
  FIELD(DateTime, lastDerankTime, {})           \
  FIELD(bool, showRankUpDisplay, false)         \
  FIELD(bool, finalRewardObtained, false)
  VESTREL_RECORD_FIELDS(RankedPvPData, VESTREL_RANKED_PVP_DATA_FIELDS);

  // In memory only: a restart never holds back the battle rewards popup.
  bool _holdBattleRewardsManager = false;
};

}  // namespace vestrel
