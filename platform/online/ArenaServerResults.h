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

}  // namespace vestrel::platform
