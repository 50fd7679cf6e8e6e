/*
 * Works out the temple's floors from the count of floors cleared and carries one chosen floor into
 * battle. SetCombatData must succeed first; it stores the floor, reward and opponent that
 * StartBattle and VictoryAction then use. Winning raises the cleared count, from which NextFloor
 * and so the one open floor follow.
 */
#include "game/campaign/TempleManager.h"

#include <algorithm>
#include <span>

#include <spdlog/spdlog.h>

#include "game/app/LevelManager.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/battle/rules/GameMode.h"
#include "game/general/SOLibrary.h"
#include "game/general/TempleSettingsSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {

std::optional<EnemyData> TempleManager::GetEnemyData(const TempleSettingsSO& settings, int floor) {
  const EnemyConfigSO* config = settings.GetEnemyConfig(floor);
  if (config == nullptr) return std::nullopt;
  return EnemyData(*config, settings.GetDifficulty(floor), settings.maxAICardLevel());
}

int TempleManager::NextFloor() { return SaveMaster::statisticsData().templeFloorCleared() + 1; }

TempleManager::FloorState TempleManager::GetFloorState(int floor, bool heroLooksRight) {
  const int next = NextFloor();
  FloorState state;
  state.shines = floor == next;
  state.interactable = floor == next;
  state.cleared = floor < next;
  state.mirrored = floor % 2 == 0;
  // Flips when the picture's own direction is the wrong one. A right-looking hero is flipped on
  // floor 1 to face left and kept on floor 2; a left-looking one is kept on floor 1 and flipped on
  // floor 2.
  state.heroFlipped = (floor % 2 == 1) == heroLooksRight;
  return state;
}

TempleManager::TowerMove TempleManager::GetTowerMove(float moverOffset, float spacing, float low, int lastTempleFloor,
                                                    int floorCleared, int floorCount) {
  // low lies below 0 on any tower taller than the screen; a shorter one never moves.
  const float bottom = std::min(low, 0.0f);
  TowerMove move;
  // With offset 0, spacing -400 and low -3000, floor 3 starts at -800, while floor 20 would give
  // -7600 and is held at -3000.
  move.start = moverOffset + std::clamp(spacing * static_cast<float>(lastTempleFloor - 1), bottom, 0.0f);
  // Once the top floor is won there is no floor above it, so the count caps the value.
  const int current = std::min(floorCleared + 1, std::max(floorCount, 1));
  // The glide covers one spacing however many floors were won, but floorReached takes the real
  // floor: last 3 and cleared 5 remembers 6.
  if (lastTempleFloor < current) {
    move.target = std::clamp(move.start + spacing, bottom, 0.0f);
    move.floorReached = current;
  }
  return move;
}

bool TempleManager::SetCombatData(int floor) {
  const TempleSettingsSO* settings = SOLibrary::templeSettings();
  if (settings == nullptr) {
    spdlog::error("TempleManager: no temple settings; floor {} cannot be fought", floor);
    return false;
  }
  // The range test still matters beside NextFloor, which lies one past the top when the tower is
  // finished.
  if (floor < 1 || floor > TempleSettingsSO::AMT_OF_FLOORS || floor != NextFloor()) {
    spdlog::error("TempleManager: floor {} is not the next floor ({})", floor, NextFloor());
    return false;
  }
  std::optional<EnemyData> enemy = GetEnemyData(*settings, floor);
  if (!enemy) return false;
  // Written together after the last check, so a refused floor leaves the previous choice whole.
  _floorShown = floor;
  _rewardsShown = settings->GetStageRewards(floor);
  _enemyData = std::move(enemy);
  return true;
}

std::function<void()> TempleManager::VictoryAction() const {
  // Captures copies, so a later SetCombatData cannot alter the reward of a battle already started.
  return [floor = _floorShown, rewards = _rewardsShown] {
    // Never lowered: a stale battle of a lower floor keeps the higher count.
    StatisticsData& statistics = SaveMaster::statisticsData();
    if (floor > statistics.templeFloorCleared()) statistics.SetTempleFloorCleared(floor);
    SaveMaster::inventory().AddBattleRewards(std::span<const ItemData>(rewards));
  };
}

bool TempleManager::StartBattle(int deckNrSelected) {
  if (!_enemyData || _floorShown < 1) {
    spdlog::error("TempleManager: no floor chosen; the battle does not start");
    return false;
  }
  if (_levelManager == nullptr) {
    spdlog::error("TempleManager: no level manager; the battle does not start");
    return false;
  }
  _levelManager->LoadBattleScene(GameMode::Temple, deckNrSelected, *_enemyData, BackgroundType::Temple, VictoryAction(),
                                 nullptr);
  return true;
}

}  // namespace vestrel
