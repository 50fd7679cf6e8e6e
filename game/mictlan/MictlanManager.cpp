/*
 * Runs one visit to the maze scene on top of the saved run record. Start hooks the pawn's
 * callbacks, then resumes the stored floor or begins a new run, and afterwards pays out a battle
 * won since the last visit. From there the pawn drives control: a find lands in a handler that
 * empties the tile, stores the floor and passes the result to a display, the avatar or the record.
 * The record outlives the scene, so a battle reports back through it. ProcessDefeat and
 * EndFailedRun both clear it.
 */
#include "game/mictlan/MictlanManager.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "engine/time/Time.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/ItemsObtainedDisplayer.h"
#include "game/mictlan/Joystick.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeTile.h"
#include "game/mictlan/Pawn.h"
#include "game/mictlan/Torch.h"
#include "game/mictlan/TransitionDisplayer.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

MictlanData& MictlanManager::run() const { return SaveMaster::mictlanData(); }
const MictlanSettingsSO* MictlanManager::settings() const { return SOLibrary::mictlanSettings(); }
// Falls back to the shared source, so Parts::random may stay null. The same source feeds the
// floors and the combat rewards.
RandomSource& MictlanManager::random() const {
  return _parts.random != nullptr ? *_parts.random : RandomSource::Shared();
}

void MictlanManager::Start() {
  // Hooked before a floor is loaded, because placing the pawn at its saved position counts as an
  // arrival and can call these at once.
  if (Pawn* pawn = _parts.pawn) {
    pawn->EndingTileReached = [this](bool) { MoveToNextFloor(false); };
    pawn->ItemFound = [this](MazeTile& tile) { ItemFound(tile); };
    pawn->ChestFound = [this](MazeTile& tile) { ChestFound(tile); };
    pawn->EnemyFound = [this](MazeTile& tile) { EnemyFound(tile); };
    pawn->TrapFound = [this](MazeTile& tile) { TrapFound(tile); };
  }
  if (_parts.torch != nullptr) _parts.torch->InitializeForSteps(run().stepsLeftWithTorch());
  if (run().currentFloor() != 0) {
    LoadProgress();
  } else {
    // The stored floor is one below the first one to show, since MoveToNextFloor announces the
    // current floor plus one: a start on floor 1 stores 0 and shows 1.
    const int startingFloor = MictlanSettingsSO::GetStartingFloor(SaveMaster::establishmentData().lastMictlanTimeFrameSelected());
    run().SetStartingFloor(startingFloor - 1);
    MoveToNextFloor(true);
  }
  // If building the floor failed on the spot, the record is already cleared and the way home
  // taken, so no hero or reward is left to handle.
  if (_runFailed) return;
  SetHeroAvatarData();
  if (run().victoryAchieved()) {
    // Cleared before the payout so the same victory is not paid again on the next entry. The
    // rewards are copied because the record they come from is changed below.
    run().SetVictoryAchieved(false);
    const std::vector<ItemData> rewards = run().combatRewards();
    run().AddItemsCollected(rewards);
    // Parked as unclaimed rewards until the player claims them.
    if (_parts.rewardsDisplayer != nullptr) {
      _parts.rewardsDisplayer->ShowAndAdd(rewards);
    } else {
      SaveMaster::inventory().SetUnclaimedRewards(rewards);
    }
    // Two or more reward stacks count as a boss win here; a single stack adds nothing to the
    // statistic.
    if (rewards.size() >= 2) SaveMaster::statisticsData().AddBossesDefeatedInMictlan();
    RewardsShown.Invoke(rewards);
    SaveMaster::RequestLocalSave();
  }
  SetCamDistance();
}

void MictlanManager::SetCamDistance() {
  SettingsData& settingsData = SaveMaster::settingsData();
  if (settingsData.mictlanCamDistance() < 2.0f) settingsData.SetMictlanCamDistance(5.0f);
}

void MictlanManager::LoadProgress() {
  MazeGenerator* generator = _parts.mazeGenerator;
  if (generator == nullptr) return;
  if (settings() == nullptr) {
    // A content fault, not the run's: the saved run stays as it is.
    spdlog::error("Maze: the library has no maze settings; the saved floor is not shown");
    return;
  }
  const MazeGenerator::Inputs inputs{settings(), SaveMaster::establishmentData().mictlanLevel(), &random()};
  // Unlike missing settings, a saved floor that cannot be rebuilt ends the run.
  if (!generator->LoadProgress(run(), inputs)) {
    EndFailedRun();
    return;
  }
  if (_parts.pawn != nullptr) {
    // An arrival like any other: a run saved on the exit goes on to the next floor at once.
    _parts.pawn->SetToSavedPosition();
    _parts.pawn->SetMovementAllowed(false);
  }
  if (_parts.transitionDisplayer != nullptr) {
    // The transition may finish after the pawn is gone, so its callback tests a Ref instead of
    // using a bare pointer. The floor is already built, so no build action is passed along.
    engine::Ref<Pawn> pawn(_parts.pawn);
    _parts.transitionDisplayer->ShowTransition(run().currentFloor(), true, false, nullptr, [pawn] {
      if (Pawn* p = pawn.get()) p->SetMovementAllowed(true);
    });
  } else if (_parts.pawn != nullptr) {
    _parts.pawn->SetMovementAllowed(true);
  }
}

void MictlanManager::MoveToNextFloor(bool fadeInOnly) {
  const int floor = run().currentFloor();
  if (_parts.pawn != nullptr) _parts.pawn->SetMovementAllowed(false);
  // Handed to the transition rather than run here, so the displayer decides when the old floor is
  // replaced.
  auto generate = [this] {
    MazeGenerator* generator = _parts.mazeGenerator;
    if (generator == nullptr) return;
    if (settings() == nullptr) {
      spdlog::error("Maze: the library has no maze settings; no floor is generated");
      return;
    }
    const MazeGenerator::Inputs inputs{settings(), SaveMaster::establishmentData().mictlanLevel(), &random()};
    if (!generator->Generate(run(), true, inputs)) EndFailedRun();
  };
  auto allowMovement = [this] {
    // A failed build has already stopped the pawn; this test keeps the end of the transition from
    // freeing it again.
    if (_parts.pawn != nullptr && !_runFailed) _parts.pawn->SetMovementAllowed(true);
  };
  if (_parts.transitionDisplayer != nullptr) {
    _parts.transitionDisplayer->ShowTransition(floor + 1, fadeInOnly, true, generate, allowMovement);
  } else {
    // Build first: allowMovement relies on _runFailed being up to date.
    generate();
    allowMovement();
  }
}

void MictlanManager::EndFailedRun() {
  spdlog::error("Maze: the run on floor {} ends: no floor could be built", run().currentFloor());
  _runFailed = true;
  if (_parts.pawn != nullptr) _parts.pawn->SetMovementAllowed(false);
  SaveMaster::ClearMictlanData();
  SaveMaster::RequestLocalSave();
  if (_parts.levelManager != nullptr) _parts.levelManager->LoadHome();
}

// Copies the tiles into the run record only. Writing the record out takes a separate
// RequestLocalSave, which EnemyFound makes right after this call.
void MictlanManager::StoreFloor() {
  if (_parts.mazeGenerator != nullptr) _parts.mazeGenerator->SaveTiles(run());
}

void MictlanManager::SetHeroAvatarData() {
  HeroAvatar* avatar = _parts.heroAvatar;
  CombatSettings::UpdateMictlanHeroData(SaveMaster::playerData().heroLevel(), run().GetMictlanHero());
  if (avatar == nullptr) {
    if (run().currentLifePoints() <= 0 || run().gameOver()) ProcessDefeat();
    return;
  }
  const HeroAvatar::MictlanRun values{run().currentLifePoints(), run().currentEnergy(), run().currentMana()};
  avatar->SetHeroData(true, GameMode::Mictlan, &values);
  engine::Ref<HeroAvatar> ref(avatar);
  // Hooked after the values are filled in, so setting up the avatar does not report back as a
  // change. Later changes copy life, energy and mana into the record.
  avatar->AnyValueChanged = [ref] {
    if (HeroAvatar* a = ref.get()) {
      SaveMaster::mictlanData().SetHeroData(a->currentLifePoints(), a->energy(), a->mana());
    }
  };
  avatar->AvatarDefeated = [this] { ProcessDefeat(); };
  // Catches a hero who arrives already beaten or a run marked as lost, since AvatarDefeated was
  // not hooked while the values were set.
  if (avatar->currentLifePoints() <= 0 || run().gameOver()) ProcessDefeat();
}

void MictlanManager::ItemFound(MazeTile& mazeTile) {
  // Copied first, because the tile gives the item up on the next line while the pop-up and the
  // bookkeeping still need it.
  const ItemData item = mazeTile.itemData();
  mazeTile.RemoveItem();
  StoreFloor();
  const MictlanSettingsSO* tuning = settings();
  const bool fragment = tuning != nullptr && tuning->IsFragment(item);
  if (_parts.itemsObtainedDisplayer != nullptr) {
    _parts.itemsObtainedDisplayer->Show(item, mazeTile.x(), mazeTile.y(), !fragment);
  } else {
    run().AddItemsCollected(std::span<const ItemData>(&item, 1));
    // Fragments are kept apart as unsaved items of the run, while other items go straight into the
    // inventory.
    fragment ? run().AddUnsavedItemsCollected(std::span<const ItemData>(&item, 1)) : SaveMaster::inventory().AddItem(item);
  }
  if (fragment) SaveMaster::statisticsData().AddFragmentsCollectedInMictlan();
}

void MictlanManager::ChestFound(MazeTile& mazeTile) {
  const ChestData chest = mazeTile.chestData().value_or(ChestData());
  std::vector<ItemData> stacks;
  // A reward of amount zero is left out, so a chest with gold alone shows one stack and one with
  // neither shows no pop-up.
  if (ItemData gold = chest.GetGoldReward(); gold.amount() != 0) stacks.push_back(std::move(gold));
  if (ItemData jade = chest.GetJadeReward(); jade.amount() != 0) stacks.push_back(std::move(jade));
  mazeTile.RemoveChest();
  StoreFloor();
  if (!stacks.empty()) {
    if (_parts.itemsObtainedDisplayer != nullptr) {
      _parts.itemsObtainedDisplayer->Show(stacks, mazeTile.x(), mazeTile.y(), false);
    } else {
      run().AddItemsCollected(stacks);
      run().AddUnsavedItemsCollected(stacks);
    }
  }
  SaveMaster::statisticsData().AddChestsCollectedInMictlan();
}

void MictlanManager::EnemyFound(MazeTile& mazeTile) {
  if (_parts.joystick != nullptr) _parts.joystick->Hide();
  if (_parts.pawn != nullptr) {
    _parts.pawn->StopMovementRequest();
    _parts.pawn->SetMovementAllowed(false);
  }
  // The tile must hold an enemy, as the value is read without a test. It is copied because the
  // tile loses its enemy before the battle is set up.
  const EnemyData enemy = *mazeTile.enemyData();
  MictlanData& maze = run();
  const HeroSO* playerHero = maze.GetMictlanHero();
  auto playerCards = std::make_shared<std::vector<CardData>>(maze.GetMictlanDeck());
  const bool isBoss = enemy.GetHero() != nullptr;
  // Drawn now and kept in the record, where Start finds them after a victory.
  maze.SetCombatRewards(isBoss, mazeTile.mazeTileData().isSuperBoss(), random());
  // Saved as lost before the battle: leaving the app during it loses the run.
  maze.SetGameOver(true);
  // Removed and stored before the save, so the player does not meet the same enemy again after
  // winning.
  mazeTile.RemoveEnemy();
  StoreFloor();
  SaveMaster::RequestLocalSave();
  const MictlanSettingsSO* tuning = settings();
  // The limit itself still belongs to the upper part: with a limit of 20, floor 20 gets the upper
  // background and floor 21 the lower.
  const BackgroundType background = tuning != nullptr && maze.currentFloor() > tuning->partTwoUntilFloor()
                                        ? BackgroundType::LowerMictlan
                                        : BackgroundType::UpperMictlan;
  const int playerBack = maze.cardBacksideIndex();
  if (_parts.levelManager == nullptr) {
    spdlog::error("Maze: no level manager to start the battle");
    return;
  }
  // Both outcome callbacks capture nothing and go through static calls, so they do not need this
  // manager to exist when the battle ends.
  _parts.levelManager->LoadBattleScene(
      SaveMaster::playerData().heroLevel(), GameMode::Mictlan, playerHero, playerCards, LevelManager::OpponentOf(enemy),
      background, playerBack, enemy.backsideIndex(), [] { SaveMaster::mictlanData().SetVictoryAchieved(true); },
      [] {
        SaveMaster::ClearMictlanData();
        LevelManager::ResetPreviousSceneName();
      });
}

void MictlanManager::TrapFound(MazeTile& mazeTile) {
  if (_parts.joystick != nullptr) _parts.joystick->Hide();
  if (_parts.pawn != nullptr) _parts.pawn->StopMovementRequest();
  const MictlanSettingsSO* tuning = settings();
  const int damage = tuning != nullptr ? tuning->GetTrapDamage(run().currentFloor()) : 0;
  mazeTile.AnimateAndRemoveTrap(time().time());
  StoreFloor();
  SaveMaster::statisticsData().AddTrapsWalkedInMictlan();
  TrapDamageShown.Invoke(damage);
  if (_parts.heroAvatar != nullptr) {
    _parts.heroAvatar->TakeTrapDamage(damage);
  } else {
    MictlanData& maze = run();
    // Without an avatar the record takes the damage directly: 10 life points less 15 damage passes
    // in -5, and the test below covers zero and less.
    maze.SetHeroData(maze.currentLifePoints() - damage, maze.currentEnergy(), maze.currentMana());
    if (maze.currentLifePoints() <= 0) ProcessDefeat();
  }
}

void MictlanManager::ProcessDefeat() {
  // Defeat can be noticed both by the avatar's callback and by the checks on entry; the flag lets
  // the screen show once.
  if (_defeatShown) return;
  if (_parts.joystick != nullptr) _parts.joystick->Hide();
  if (_parts.pawn != nullptr) {
    _parts.pawn->StopMovementRequest();
    _parts.pawn->SetMovementAllowed(false);
  }
  SaveMaster::ClearMictlanData();
  SaveMaster::RequestLocalSave();
  // Set before the callback, so a handler that leads back here returns at once.
  _defeatShown = true;
  DefeatShown.Invoke();
}

bool MictlanManager::UseTorch() {
  const ItemSO* torchItem = LiveContent::references().torch;
  Inventory& inventory = SaveMaster::inventory();
  if (torchItem == nullptr || inventory.GetItemAmount(*torchItem) < 1) return false;
  // The torch lights only after the item has really left the inventory.
  if (!inventory.RemoveItem(ItemData(*torchItem, 1))) return false;
  if (_parts.torch != nullptr) _parts.torch->ActivateTorch();
  // Kept in the record as well, because Start sets the torch from these steps when the scene is
  // entered again.
  run().SetStepsLeftWithTorch(torchItem->effectAmount());
  return true;
}

void MictlanManager::SaveWhenLeaving() { SaveMaster::RequestLocalSave(); }

void MictlanManager::LeaveMaze() {
  SaveWhenLeaving();
  if (_parts.levelManager != nullptr) _parts.levelManager->LoadHome();
}

}  // namespace vestrel
