/*
 * Holds the arena's saved state: the opponents on offer, the data and score changes around a
 * battle, the last saved deck, the week and server names, and the results waiting for the server.
 * A battle that starts with player data asks for new opponents, and SetPlayersToBattle answers
 * that request. Times and weeks come from TimeSystem, so they follow the game clock.
 */
#include "game/saving/data/ArenaData.h"

#include <algorithm>

#include "game/cards/HeroSO.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void ArenaData::SetPlayersToBattle(std::span<const ArenaUserData> arenaUserData) {
  _playersToBattle.assign(arenaUserData.begin(), arenaUserData.end());
  _lastPlayersToBattleRefreshTime = TimeSystem::currentDateTime();
  _requestPlayersToBattleRefresh = false;
}

// Empty arguments clear the stored data but leave an earlier refresh request standing.
void ArenaData::SetDataBeforeBattle(std::optional<ArenaUserData> playerData, std::optional<ArenaUserData> enemyData) {
  if (playerData) {
    _requestPlayersToBattleRefresh = true;
  }
  _playerDataBeforeBattle = std::move(playerData);
  _enemyDataBeforeBattle = std::move(enemyData);
}

// Leaves the refresh request alone, so new opponents are still asked for after the battle data is
// gone.
void ArenaData::ResetAllBattleData() {
  _playerDataBeforeBattle.reset();
  _enemyDataBeforeBattle.reset();
  _playerScoreIncrease = 0;
  _enemyScoreIncrease = 0;
}

void ArenaData::SetLastSavedCardSONames(std::span<const std::string> cardSOnames, const HeroSO* heroSO,
                                        int cardBacksideIndex) {
  _lastSavedCardSONames.assign(cardSOnames.begin(), cardSOnames.end());
  // A null hero is stored as an empty name, which makes GetLastSavedHeroSO fall back to the
  // selected hero.
  _lastSavedHeroSOName = heroSO != nullptr ? heroSO->objectName() : std::string();
  _lastSavedCardBacksideIndex = cardBacksideIndex;
}

// The fallback is stored, so a later change of the selected hero does not show here until
// SetLastSavedCardSONames runs again. With neither a saved nor a selected hero the answer is null.
const HeroSO* ArenaData::GetLastSavedHeroSO() {
  if (_lastSavedHeroSOName.empty()) {
    if (const HeroSO* selected = SaveMaster::playerData().GetSelectedHero()) {
      _lastSavedHeroSOName = selected->objectName();
    }
  }
  return _lastSavedHeroSOName.empty() ? nullptr : SOLibrary::GetHeroSO(_lastSavedHeroSOName);
}

void ArenaData::SetLastServerDateTime() { _lastServerDateTime = TimeSystem::currentDateTime(); }

bool ArenaData::IsArenaRefreshed() const { return TimeSystem::IsDifferentWeek(_lastServerDateTime); }

// Both prefixes are worked out at the time of the call and do not move on by themselves when the
// week turns.
void ArenaData::SetWeekPrefixes() {
  _leanArenaSystemActive = true;
  const std::string prefix(ArenaSettingsSO::WEEK_PREFIX);
  _currentWeekPrefix = prefix + TimeSystem::GetCurrentWeekPrefix();
  _lastWeekPrefix = prefix + TimeSystem::GetLastWeekPrefix();
}

void ArenaData::AddPendingBattleResult(ArenaBattleResultData result) {
  // When the list is full, the oldest result, at the front, gives way to the new one, so the save
  // cannot grow without limit.
  if (_pendingBattleResults.size() >= MAX_PENDING_BATTLE_RESULTS) {
    _pendingBattleResults.erase(_pendingBattleResults.begin());
  }
  _pendingBattleResults.push_back(std::move(result));
}

// False means that no waiting result has this id, for example because it was already removed or
// pushed out.
bool ArenaData::RemovePendingBattleResult(const std::string& battleId) {
  const auto found = std::find_if(_pendingBattleResults.begin(), _pendingBattleResults.end(),
                                  [&](const ArenaBattleResultData& r) { return r.battleId() == battleId; });
  if (found == _pendingBattleResults.end()) {
    return false;
  }
  _pendingBattleResults.erase(found);
  return true;
}

void ArenaData::SetNewServerName(std::string serverName) {
  // The old name must move out before the new one is stored. Going from S1 to S2 leaves S1 as last
  // week's; a second call with S2 would make both S2.
  _lastWeekServerName = std::move(_serverName);
  _serverName = std::move(serverName);
}

}  // namespace vestrel
