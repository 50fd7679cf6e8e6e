/*
 * Updates the saved ranked wins, the match statistics and the reward inventory at the start and at
 * the end of a ranked fight.
 */
#include "game/multiplayer/RankedDuelResult.h"

#include "game/general/MultiplayerSettingsSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {

void RankedDuelResult::OnRankedDuelStart() {
  SaveMaster::rankedPvPData().DecreaseRankedPvpWins();
  SaveMaster::RequestLocalSave();
}

void RankedDuelResult::OnRankedDuelVictory(RandomSource& random) {
  RankedPvPData& ranked = SaveMaster::rankedPvPData();
  // The win is added first, because the reward below is drawn from currentRank, which this win may
  // have raised.
  ranked.AddRankedPvpWin();
  SaveMaster::statisticsData().AddRankedPvPMatchesPlayed();
  SaveMaster::statisticsData().AddRankedPvPMatchesWon();
  SaveMaster::inventory().AddBattleRewards(MultiplayerSettingsSO::GetRandomVictoryReward(ranked.currentRank(), random));
}

// The ladder is left alone: the start has already taken the win.
void RankedDuelResult::OnRankedDuelDefeat() { SaveMaster::statisticsData().AddRankedPvPMatchesPlayed(); }

}  // namespace vestrel
