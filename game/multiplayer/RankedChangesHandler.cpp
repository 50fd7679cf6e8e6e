/*
 * Initialises the matchmaking screen when its scene starts, then shows the rank-up screen if the
 * save has one pending.
 */
#include "game/multiplayer/RankedChangesHandler.h"

#include "game/multiplayer/MatchmakingDisplay.h"
#include "game/multiplayer/RankUpDisplay.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

void RankedChangesHandler::Setup(MatchmakingDisplay* matchmakingDisplay, RankUpDisplay* rankUpDisplay) {
  _matchmakingDisplay = matchmakingDisplay;
  _rankUpDisplay = rankUpDisplay;
}

void RankedChangesHandler::Start() {
  if (MatchmakingDisplay* queue = _matchmakingDisplay.get()) queue->Initialize();
  RankedPvPData& ranked = SaveMaster::rankedPvPData();
  if (!ranked.showRankUpDisplay()) return;
  // The pending mark is cleared before showing, so the next start of the scene does not open the
  // same celebration again.
  ranked.ResetShowRankUpDisplay();
  if (RankUpDisplay* display = _rankUpDisplay.get()) display->Show();
}

}  // namespace vestrel
