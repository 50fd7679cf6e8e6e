#pragma once

#include <string>

#include "platform/online/DbResults.h"

namespace vestrel::platform {

// Answers of the arena's server steps.
struct ArenaJoinResult {
  DbError error;
  std::string server;
  int count = 0;
};

struct ArenaBattleResult {
  std::string battleId;
  std::string opponentUid;
  bool victory = false;
  std::string week;
  std::string server;
};

struct ArenaResultAnswer {
  DbError error;
  bool applied = false;  // false: the server had it already
  int playerScoreIncrease = 0;
  int enemyScoreIncrease = 0;
  int playerScore = 0;
  int enemyScore = 0;
};

// Last week's rank reward as the server worked it out from the stored bucket. paid: this call
// pays it; false: it was paid before (another device, or an earlier call).
struct ArenaWeeklyRewardAnswer {
  DbError error;  // NotFound: the player was in no bucket last week
  bool paid = false;
  int rank = 0;
  int jade = 0;
  int arenaTokens = 0;
  std::string week;
  std::string server;
};

}  // namespace vestrel::platform
