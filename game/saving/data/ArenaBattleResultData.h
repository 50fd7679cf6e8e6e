#pragma once

#include <string>

#include "game/content/DateTime.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// One scored arena battle waiting for the server: kept in the save until the server has taken
// it, so a restart before the next sync loses nothing. The battle id lets the server apply it
// once however often it is sent; the two changes are this device's view, shown to the player,
// while the server works them out again from the stored scores.
class ArenaBattleResultData {
public:
  ArenaBattleResultData() = default;
  ArenaBattleResultData(std::string battleId, std::string opponentUserId, bool isVictory, std::string weekPrefix,
                        std::string serverName, int playerScoreIncrease, int enemyScoreIncrease,
                        DateTime opponentDateTimeWhenRead)
      : _battleId(std::move(battleId)),
        _opponentUserId(std::move(opponentUserId)),
        _isVictory(isVictory),
        _weekPrefix(std::move(weekPrefix)),
        _serverName(std::move(serverName)),
        _playerScoreIncrease(playerScoreIncrease),
        _enemyScoreIncrease(enemyScoreIncrease),
        _opponentDateTimeWhenRead(opponentDateTimeWhenRead) {}

#define VESTREL_ARENA_BATTLE_RESULT_DATA_FIELDS(FIELD) \
  FIELD(std::string, battleId, {})                      \
  FIELD(std::string, opponentUserId, {})                \
  FIELD(bool, isVictory, false)                         \
  FIELD(std::string, weekPrefix, {})                    \
  FIELD(std::string, serverName, {})                    \
  FIELD(int, playerScoreIncrease, 0)                    \
  FIELD(int, enemyScoreIncrease, 0)                     \
  FIELD(DateTime, opponentDateTimeWhenRead, {})
  VESTREL_RECORD_FIELDS(ArenaBattleResultData, VESTREL_ARENA_BATTLE_RESULT_DATA_FIELDS);
};

}  // namespace vestrel
