#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "game/items/ItemData.h"

namespace vestrel {

class HeroAvatar;
class ItemsObtainedDisplayer;
class Joystick;
class LevelManager;
class RewardsDisplayer;
class MazeGenerator;
class MazeTile;
class MictlanData;
class MictlanSettingsSO;
class Pawn;
class RandomSource;
class Torch;
class TransitionDisplayer;

// The maze scene's controller: starts a new run on the chosen floor or resumes the saved one,
// moves from floor to floor, handles what the pawn finds, starts a battle for every enemy (the
// run saved as lost first, so leaving the app during the battle loses it), hands out a won
// battle's rewards on return and ends the run on defeat. The run lives in the saved record.
class MictlanManager : public engine::Component {
public:
  struct Parts {
    MazeGenerator* mazeGenerator = nullptr;
    Pawn* pawn = nullptr;
    Torch* torch = nullptr;
    Joystick* joystick = nullptr;
    TransitionDisplayer* transitionDisplayer = nullptr;
    ItemsObtainedDisplayer* itemsObtainedDisplayer = nullptr;
    HeroAvatar* heroAvatar = nullptr;
    LevelManager* levelManager = nullptr;
    // Shows a won battle's rewards and parks them until claimed; without it they are parked only.
    RewardsDisplayer* rewardsDisplayer = nullptr;
    // The floors' dice; the game's shared source when none is given.
    RandomSource* random = nullptr;
  };

  void Setup(const Parts& parts) { _parts = parts; }

  void MoveToNextFloor(bool fadeInOnly);
  void ItemFound(MazeTile& mazeTile);
  void ChestFound(MazeTile& mazeTile);
  void EnemyFound(MazeTile& mazeTile);
  void TrapFound(MazeTile& mazeTile);
  void ProcessDefeat();
  void SaveWhenLeaving();
  // Uses one torch from the inventory: the wide light for the torch's steps (set, not added).
  // False when none is owned.
  bool UseTorch();
  // The leave control: saves, then home.
  void LeaveMaze();

  bool defeatShown() const { return _defeatShown; }
  // No floor could be drawn: the run was ended and the way home taken.
  bool runFailed() const { return _runFailed; }

  // The defeat screen shows.
  engine::Callback<> DefeatShown;
  // A view shows the damage number over the pawn.
  engine::Event<int> TrapDamageShown;
  // The won battle's rewards, parked as unclaimed rewards in the inventory (and shown in the
  // rewards popup when there is one).
  engine::Event<const std::vector<ItemData>&> RewardsShown;

protected:
  void Start() override;

private:
  void LoadProgress();
  void SetHeroAvatarData();
  void SetCamDistance();
  void EndFailedRun();
  MictlanData& run() const;
  const MictlanSettingsSO* settings() const;
  RandomSource& random() const;
  void StoreFloor();

  Parts _parts;
  bool _defeatShown = false;
  bool _runFailed = false;
};

}  // namespace vestrel
