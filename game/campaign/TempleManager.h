#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/items/ItemData.h"
#include "game/saving/data/EnemyData.h"

namespace vestrel {

class LevelManager;
class TempleSettingsSO;

// The temple's rules: a floor's opponent and reward, which floor is next, how a floor widget is drawn,
// where the tower scrolls, and the battle start whose victory records the floor and parks its reward.
class TempleManager {
public:
  explicit TempleManager(LevelManager* levelManager) : _levelManager(levelManager) {}

  // The floor's configuration made concrete at base + step × floor. None (logged) without one.
  static std::optional<EnemyData> GetEnemyData(const TempleSettingsSO& settings, int floor);
  // The floor after the highest won.
  static int NextFloor();

  // How one floor widget shows itself.
  struct FloorState {
    bool shines = false;        // the next floor's button
    bool interactable = false;  // only the next floor can be fought
    bool cleared = false;       // dimmed with its cleared text
    bool mirrored = false;      // even floors put their label and hero on the other side
    bool heroFlipped = false;   // heroes face left on odd floors, right on even ones
  };
  static FloorState GetFloorState(int floor, bool heroLooksRight);

  // Where the tower's mover goes when the screen opens: placed at the floor viewed last, then (when a
  // floor was won since) moved one spacing on, after which the floor reached is remembered.
  struct TowerMove {
    float start = 0.0f;
    std::optional<float> target;
    int floorReached = 0;  // remembered when the move ends
  };
  // spacing: floor 1's y minus floor 2's; low: the lowest y the mover may take (it never goes above 0).
  static TowerMove GetTowerMove(float moverOffset, float spacing, float low, int lastTempleFloor, int floorCleared,
                                int floorCount);

  // Stores the floor, its reward and its opponent for the next battle start; false (logged, nothing
  // stored) for a floor outside the tower, one not yet open or already won, or one without opponent.
  bool SetCombatData(int floor);
  bool StartBattle(int deckNrSelected);
  // A won floor: the floor-cleared counter takes it and its reward goes to the pending battle rewards.
  std::function<void()> VictoryAction() const;

  int floorShown() const { return _floorShown; }
  const std::vector<ItemData>& rewardsShown() const { return _rewardsShown; }
  const std::optional<EnemyData>& enemyData() const { return _enemyData; }

private:
  LevelManager* _levelManager = nullptr;
  int _floorShown = 0;
  std::vector<ItemData> _rewardsShown;
  std::optional<EnemyData> _enemyData;
};

}  // namespace vestrel
