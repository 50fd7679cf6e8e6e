/*
 * Plays maze runs through the real scene logic on a stepped clock, with empty scenes in place of
 * the battlefield and home. Loading the maze scene builds a fresh MazeScene, while the run itself
 * lives in SaveMaster and carries over from one load to the next. Tests enter the maze, plant
 * something on a tile beside the pawn, step onto it and then compare the live grid, the saved
 * tiles and the statistics. Leaving for a battle and coming back is played by calling LevelManager
 * directly and loading the scene again.
 */
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/mictlan/ItemsCollectedDisplay.h"
#include "game/mictlan/ItemsObtainedDisplayer.h"
#include "game/mictlan/Joystick.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MictlanManager.h"
#include "game/mictlan/MictlanSettingsDisplay.h"
#include "game/saving/data/SettingsData.h"
#include "game/mictlan/Pawn.h"
#include "game/mictlan/Torch.h"
#include "game/mictlan/TransitionDisplayer.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/RandomSource.h"
#include "support/EngineHarness.h"
#include "tests/game/support/LibraryFixture.h"

namespace vestrel {
namespace {

// The maze scene's logic without its views, on the stepped clock, with a stand-in battle scene.
struct MazeScene {
  // Held by value, while the components keep its address. Rebuilding the scene therefore replaces
  // the generator together with its tiles.
  MazeGenerator generator;
  // A fixed seed gives the same floors on each run of the tests.
  RandomSource random{4};
  Pawn* pawn = nullptr;
  Torch* torch = nullptr;
  Joystick* joystick = nullptr;
  TransitionDisplayer* transition = nullptr;
  ItemsObtainedDisplayer* popups = nullptr;
  MictlanManager* manager = nullptr;
  LevelManager* level = nullptr;

  // Creates the parts in the order of their links: the torch before the pawn that takes it, the
  // pawn before the joystick that steers it. The manager is set up last, once the pointers it
  // receives are filled in.
  void Build(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateGameObject("Maze");
    level = root->AddComponent<LevelManager>();
    level->Setup(nullptr);
    torch = root->AddComponent<Torch>();
    pawn = root->AddComponent<Pawn>();
    pawn->Setup(&generator, &SaveMaster::mictlanData(), torch);
    joystick = root->AddComponent<Joystick>();
    joystick->Setup(pawn);
    transition = root->AddComponent<TransitionDisplayer>();
    popups = root->AddComponent<ItemsObtainedDisplayer>();
    popups->Setup(&SaveMaster::mictlanData(), &generator);
    manager = root->AddComponent<MictlanManager>();
    MictlanManager::Parts parts;
    parts.mazeGenerator = &generator;
    parts.pawn = pawn;
    parts.torch = torch;
    parts.joystick = joystick;
    parts.transitionDisplayer = transition;
    parts.itemsObtainedDisplayer = popups;
    parts.levelManager = level;
    parts.random = &random;
    manager->Setup(parts);
  }
};

// Supplies the stepped engine, the three scenes a run moves between and the helpers for walking.
// The static save, level and combat state is cleared before and after each test, so a run cannot
// leak into the next one.
class MazeRunTest : public test::MinimalLibraryTest {
protected:
  void SetUp() override {
    test::MinimalLibraryTest::SetUp();
    SaveMaster::Reset();
    LevelManager::ResetStatics();
    CombatSettings::ResetStatics();
    // The struct is emplaced before Build because the components store addresses inside it. A
    // second load destroys the old one, and tile pointers taken before it are then dangling.
    h.scenes().RegisterScene("Mictlan", [this](engine::Scene& scene) {
      maze.emplace();
      maze->Build(scene);
    });
    // A scene change needs a registered target. Empty ones are enough, as the tests look just at
    // the active scene's name and at the static state.
    h.scenes().RegisterScene("Battlefield", [](engine::Scene&) {});
    h.scenes().RegisterScene("Home", [](engine::Scene&) {});
  }
  void TearDown() override {
    maze.reset();
    SaveMaster::Reset();
    LevelManager::ResetStatics();
    CombatSettings::ResetStatics();
    test::MinimalLibraryTest::TearDown();
  }

  MictlanData& run() { return SaveMaster::mictlanData(); }

  // Enters the scene and waits for the transition to end.
  void EnterMaze() {
    ASSERT_TRUE(h.LoadSceneNow("Mictlan"));
    // Steps are refused while the transition runs, so a test that walks has to wait for its end
    // first.
    ASSERT_TRUE(h.RunUntil([&] { return !maze->transition->transitionBusy(); }, 5.0));
    ASSERT_TRUE(maze->pawn->movementAllowed());
  }

  // An open side of the pawn's tile: its direction and the tile there.
  std::pair<MovementDirection, MazeTile*> OpenNeighbour() {
    MazeTile& here = *maze->pawn->currentMazeTile();
    // Tries right, left, up, then down, so repeated calls on one tile give the same answer. y
    // grows upwards. Down is returned without a look at its wall, which holds on the three-way
    // start tile: with one wall, at least two of the first three sides are open.
    if (!here.rightWallPresent()) return {MovementDirection::Right, maze->generator.At(here.x() + 1, here.y())};
    if (!here.leftWallPresent()) return {MovementDirection::Left, maze->generator.At(here.x() - 1, here.y())};
    if (!here.topWallPresent()) return {MovementDirection::Up, maze->generator.At(here.x(), here.y() + 1)};
    return {MovementDirection::Down, maze->generator.At(here.x(), here.y() - 1)};
  }

  // Gives the opposite side, used to walk back to the tile just left. Down falls to the default.
  static MovementDirection Back(MovementDirection direction) {
    switch (direction) {
      case MovementDirection::Right: return MovementDirection::Left;
      case MovementDirection::Left: return MovementDirection::Right;
      case MovementDirection::Up: return MovementDirection::Down;
      default: return MovementDirection::Up;
    }
  }

  // One step in a direction, finished.
  void Step(MovementDirection direction) {
    MazeTile* from = maze->pawn->currentMazeTile();
    maze->pawn->RequestMovement(direction);
    maze->pawn->StopMovementRequest();  // released at once: the step in progress still ends
    // Walking begins inside the request itself. A wall in the way fails here instead of running
    // into the wait below.
    ASSERT_TRUE(maze->pawn->isWalking());
    ASSERT_TRUE(h.RunUntil([&] { return !maze->pawn->isWalking(); }, 3.0));
    // Confirms an actual change of tile, as a walk that ended where it began would also stop
    // walking.
    ASSERT_NE(maze->pawn->currentMazeTile(), from);
  }

  // Reads the record in the run's flat list, not the one on the grid, so a test can tell whether a
  // change reached the save.
  const MazeTileData& Saved(const MazeTile& tile) {
    return run().mazeTileData()[static_cast<std::size_t>(
        MazeGenerator::SavedIndex(tile.x(), tile.y(), maze->generator.height()))];
  }

  // Adds up the stacks of one item, since the same name may appear in several. Gives 0 if there is
  // none.
  static int Amount(const std::vector<ItemData>& stacks, const std::string& name) {
    int total = 0;
    for (const ItemData& stack : stacks) total += stack.objectName() == name ? stack.amount() : 0;
    return total;
  }

  test::EngineHarness h;
  // Empty until the maze scene is first built.
  std::optional<MazeScene> maze;
};

TEST_F(MazeRunTest, AScriptedRunWalksFindsFightsResumesDescendsAndIsLost) {
  // Choice 0 starts the run on floor 1; choice 2, used further down, starts on floor 10.
  SaveMaster::establishmentData().SetLastMictlanTimeFrameSelected(0);
  // The first number is the life total, which the trap below reduces from 30.
  run().SetHeroData(30, 2, 1);
  EnterMaze();
  EXPECT_EQ(run().currentFloor(), 1);
  EXPECT_EQ(run().mazeTileData().size(), 100u);
  MazeTile* start = maze->pawn->currentMazeTile();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->isStartingTile());
  EXPECT_EQ(run().currentPawnMazeTileX(), start->x());

  // An item: into the inventory at once, off the tile and out of the saved floor.
  auto [direction, next] = OpenNeighbour();
  next->mazeTileData() = MazeTileData(next->mazeTileData());
  next->mazeTileData().SetItem(ItemData("Gold", 3));
  // Taken before the step so that the check is on the difference and does not depend on what a new
  // save holds.
  const int goldBefore = SaveMaster::inventory().GetItemAmount(*SOLibrary::GetItemSO("Gold"));
  Step(direction);
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*SOLibrary::GetItemSO("Gold")), goldBefore + 3);
  EXPECT_FALSE(next->HasItem());
  EXPECT_FALSE(Saved(*next).itemData().amount() > 0);
  // The pop-up appears on arrival and is still up when the step has just ended.
  EXPECT_EQ(maze->popups->shownCount(), 1);
  // The position is saved on arrival, which is what lets a later load put the pawn back on the
  // right tile.
  EXPECT_EQ(run().currentPawnMazeTileX(), next->x());
  EXPECT_EQ(run().currentPawnMazeTileY(), next->y());

  // A trap on the way back: the floor's damage, sprung once, gone from the save.
  start->mazeTileData().SetHasTrap(true);
  Step(Back(direction));
  // Read from the settings for floor 1, so the test holds when the balance changes.
  const int trapDamage = SOLibrary::mictlanSettings()->GetTrapDamage(1);
  EXPECT_EQ(run().currentLifePoints(), 30 - trapDamage);
  EXPECT_EQ(start->trapSprungCount(), 1);
  EXPECT_FALSE(Saved(*start).hasTrap());
  EXPECT_EQ(SaveMaster::statisticsData().trapsWalkedInMictlan(), 1);

  // A jade-only chest: a chest all the same, paid out with the next save.
  next->mazeTileData().SetChest(ChestData(0, 4));
  Step(direction);
  // Jade waits in the run's list of unsaved finds, unlike the gold above, which went straight into
  // the inventory.
  EXPECT_EQ(Amount(run().unsavedItemsCollected(), "Jade"), 4);
  EXPECT_EQ(SaveMaster::statisticsData().chestsCollectedInMictlan(), 1);

  // An enemy: the run is saved as lost, the battle starts, the enemy leaves the floor.
  start->mazeTileData().SetEnemy(EnemyData(2, 0.0f, 10));
  Step(Back(direction));
  // The flag is set before the battle scene opens, so closing the app during the fight counts as a
  // defeat. A win has to clear it again.
  EXPECT_TRUE(run().gameOver());
  EXPECT_FALSE(Saved(*start).enemyData().has_value());
  ASSERT_EQ(run().combatRewards().size(), 1u);
  // Kept now because the same amount is expected among the unclaimed rewards after the win.
  const int battleGold = run().combatRewards()[0].amount();
  // The scene does not change within the step, so the clock has to run on until it does.
  ASSERT_TRUE(h.RunUntil([&] { return h.scenes().activeSceneName() == "Battlefield"; }, 3.0));
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Mictlan);
  EXPECT_EQ(CombatSettings::backgroundType(), BackgroundType::UpperMictlan);

  // Won: what the battle scene does, then back to the maze.
  LevelManager::EvaluateBattleResult(true);
  // With the flag still set, the maze would start with the defeat display instead of resuming.
  run().SetGameOver(false);
  // Copied as numbers, because the reset destroys the grid that the start pointer refers to.
  const int startX = start->x();
  const int startY = start->y();
  maze.reset();
  EnterMaze();
  // The win is used up on return, so its rewards are not paid again on the next load.
  EXPECT_FALSE(run().victoryAchieved());
  EXPECT_EQ(Amount(SaveMaster::inventory().unclaimedRewards(), "Gold"), battleGold);
  // The enemy on the tile was no boss, so this count stays at 0.
  EXPECT_EQ(SaveMaster::statisticsData().bossesDefeatedInMictlan(), 0);
  EXPECT_EQ(maze->pawn->currentMazeTile()->x(), startX);
  EXPECT_EQ(maze->pawn->currentMazeTile()->y(), startY);
  EXPECT_FALSE(maze->pawn->currentMazeTile()->HasEnemy());
  EXPECT_FALSE(maze->manager->defeatShown());

  // The exit: the next floor, one larger, after the full transition.
  MazeTile* exit = nullptr;
  // The tile list is read-only here, so the exit is looked up again by its coordinates to get a
  // tile that can be passed to the pawn.
  for (const MazeTile& tile : maze->generator.tiles()) {
    if (tile.isEndingTile()) exit = maze->generator.At(tile.x(), tile.y());
  }
  ASSERT_NE(exit, nullptr);
  // Puts the pawn on the exit without the walk there; arriving is what starts the descent.
  maze->pawn->SetNewCurrentTile(*exit);
  EXPECT_TRUE(maze->transition->transitionBusy());
  // Movement is locked from the same call on, so no further step can begin on the floor being
  // replaced.
  EXPECT_FALSE(maze->pawn->movementAllowed());
  ASSERT_TRUE(h.RunUntil([&] { return !maze->transition->transitionBusy(); }, 5.0));
  EXPECT_EQ(run().currentFloor(), 2);
  EXPECT_EQ(maze->generator.width(), 11);
  EXPECT_EQ(run().mazeTileData().size(), 121u);
  EXPECT_TRUE(maze->pawn->currentMazeTile()->isStartingTile());
  EXPECT_EQ(maze->popups->shownCount(), 0);  // the old floor's pop-ups went with it

  // A lost battle ends the run and the way out leads home.
  OpenNeighbour().second->mazeTileData().SetEnemy(EnemyData(2, 0.0f, 10));
  // Walls have not changed since the enemy was placed, so this second call finds the same side.
  Step(OpenNeighbour().first);
  ASSERT_TRUE(h.RunUntil([&] { return h.scenes().activeSceneName() == "Battlefield"; }, 3.0));
  LevelManager::EvaluateBattleResult(false);
  // A defeat clears the run at once: floor 0 and no tiles mean that there is nothing to resume.
  EXPECT_EQ(run().currentFloor(), 0);
  EXPECT_TRUE(run().mazeTileData().empty());
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
  EXPECT_FALSE(SaveMaster::establishmentData().IsMictlanEntranceReady());
}

TEST_F(MazeRunTest, ARunLeftDuringABattleIsLostWhenTheMazeStarts) {
  run().SetHeroData(30, 2, 1);
  EnterMaze();
  run().SetGameOver(true);  // the app ended while the battle ran
  maze.reset();
  // Loaded directly, as EnterMaze insists on a pawn that may move and this one must stay locked.
  ASSERT_TRUE(h.LoadSceneNow("Mictlan"));
  EXPECT_TRUE(maze->manager->defeatShown());
  EXPECT_EQ(run().currentFloor(), 0);
  EXPECT_FALSE(maze->pawn->movementAllowed());
}

TEST_F(MazeRunTest, ANewRunStartsOnTheChosenFloor) {
  SaveMaster::establishmentData().SetLastMictlanTimeFrameSelected(2);
  run().SetHeroData(30, 2, 1);
  ASSERT_TRUE(h.LoadSceneNow("Mictlan"));
  // The title is checked before the wait, while the transition is still showing.
  EXPECT_EQ(maze->transition->title(), "Mictlan - 10");
  ASSERT_TRUE(h.RunUntil([&] { return !maze->transition->transitionBusy(); }, 5.0));
  EXPECT_EQ(run().currentFloor(), 10);
  // Floor 10 is nine tiles larger than the first: 10 + 9 = 19.
  EXPECT_EQ(maze->generator.width(), 19);
}

TEST_F(MazeRunTest, TheTorchWidensForItsStepsAndNarrowsOnTheArrivalAfterThem) {
  run().SetHeroData(30, 2, 1);
  EnterMaze();
  Torch& torch = *maze->torch;
  EXPECT_FLOAT_EQ(torch.outerRadius(), Torch::DEFAULT_OUTER_RADIUS);
  run().SetStepsLeftWithTorch(3);
  run().SetStepsLeftWithTorch(1);  // a torch sets the steps, it does not add them
  // Setting the steps does not change the light by itself; this call starts the widening.
  torch.ActivateTorch();
  h.Frames(30);  // half of the widening
  // Strictly between both radii, which shows a gradual change and not a jump.
  EXPECT_GT(torch.outerRadius(), Torch::DEFAULT_OUTER_RADIUS);
  EXPECT_LT(torch.outerRadius(), Torch::TORCH_OUTER_RADIUS);
  // Brings the total to 70 frames, past the 60 that the widening takes.
  h.Frames(40);
  EXPECT_FLOAT_EQ(torch.outerRadius(), Torch::TORCH_OUTER_RADIUS);
  EXPECT_FLOAT_EQ(torch.innerRadius(), Torch::TORCH_INNER_RADIUS);

  auto [direction, next] = OpenNeighbour();
  next->mazeTileData() = MazeTileData(next->mazeTileData());
  // The last step is used up on this arrival, yet the light holds until the next one. A torch for
  // one step thus still lights the tile it leads to.
  Step(direction);  // 1 -> 0, still wide
  EXPECT_EQ(run().stepsLeftWithTorch(), 0);
  EXPECT_TRUE(torch.torchActive());
  EXPECT_FLOAT_EQ(torch.outerRadius(), Torch::TORCH_OUTER_RADIUS);
  Step(Back(direction));  // none left: narrows over one second
  EXPECT_FALSE(torch.torchActive());
  h.Frames(70);
  EXPECT_FLOAT_EQ(torch.outerRadius(), Torch::DEFAULT_OUTER_RADIUS);
  EXPECT_FLOAT_EQ(torch.innerRadius(), Torch::DEFAULT_INNER_RADIUS);

  // A run that comes back with steps left shows the wide light at once.
  run().SetStepsLeftWithTorch(4);
  // Drops the old scene state, so the wide light can come just from the steps kept in the run.
  maze.reset();
  EnterMaze();
  EXPECT_TRUE(maze->torch->torchActive());
  EXPECT_FLOAT_EQ(maze->torch->outerRadius(), Torch::TORCH_OUTER_RADIUS);
}

TEST_F(MazeRunTest, JoystickSectorsThresholdAndRelease) {
  using D = MovementDirection;
  // Each sector spans 90 degrees and includes its lower edge: 44.9 is right and 45 is up, -135 is
  // down and -45 is right. Left wraps around, so 180 and -180 agree.
  for (const auto& [angle, direction] :
       {std::pair{0.0f, D::Right}, {44.9f, D::Right}, {45.0f, D::Up}, {90.0f, D::Up}, {135.0f, D::Left},
        {180.0f, D::Left}, {-180.0f, D::Left}, {-135.0f, D::Down}, {-90.0f, D::Down}, {-45.0f, D::Right}}) {
    EXPECT_EQ(Joystick::GetMovementDirection(angle), direction) << "angle " << angle;
  }
  run().SetHeroData(30, 2, 1);
  EnterMaze();
  Joystick& stick = *maze->joystick;
  auto [direction, next] = OpenNeighbour();
  const engine::Vector2 unit = direction == D::Right  ? engine::Vector2{1, 0}
                               : direction == D::Left ? engine::Vector2{-1, 0}
                               : direction == D::Up   ? engine::Vector2{0, 1}
                                                      : engine::Vector2{0, -1};
  stick.Show({500, 500});
  // 20 is short of the 25 needed to walk, but the direction is already marked: one marker shows an
  // alpha of about 0.4.
  stick.UpdateHandlePosition(engine::Vector2{500, 500} + unit * 20.0f);  // below half of 50
  EXPECT_FALSE(maze->pawn->isWalking());
  const auto& markers = stick.markerColors();
  EXPECT_TRUE(std::any_of(markers.begin(), markers.end(), [](const engine::Color& c) { return c.a > 0.39f && c.a < 0.41f; }));
  // 80 lies beyond the reach of 50. The pawn walks and the handle stops at the rim, so its x is
  // 50, -50 or 0 depending on the open side.
  stick.UpdateHandlePosition(engine::Vector2{500, 500} + unit * 80.0f);
  EXPECT_TRUE(maze->pawn->isWalking());
  EXPECT_FLOAT_EQ(stick.handlePosition().x, unit.x * 50.0f);
  stick.Hide();  // the finger lifts: the step in progress ends, then the pawn stands
  ASSERT_TRUE(h.RunUntil([&] { return !maze->pawn->isWalking(); }, 3.0));
  EXPECT_EQ(maze->pawn->currentMazeTile(), next);
  // Another 1.5 seconds pass to show that the released stick does not start a second step.
  h.Frames(90);
  EXPECT_EQ(maze->pawn->currentMazeTile(), next);
}

TEST_F(MazeRunTest, PopUpsGrowTheirPoolAndTheCollectedListGoesByKind) {
  run().SetHeroData(30, 2, 1);
  EnterMaze();
  ItemsObtainedDisplayer& popups = *maze->popups;
  // Three finds of three stacks each within one pop-up's time: the pool grows, nothing is dropped.
  const std::vector<ItemData> chest{ItemData("Torch", 1), ItemData("CommonCard", 2), ItemData("Gold", 5)};
  // No frame runs between the calls, so the three finds overlap and need nine displays at the same
  // time.
  for (int i = 0; i < 3; ++i) popups.Show(chest, 0, 0, true);
  EXPECT_EQ(popups.shownCount(), 9);
  // The stacks of one find stand side by side, 140 apart and centred on 0.
  EXPECT_FLOAT_EQ(popups.displays()[0].mover.x, -140.0f);
  EXPECT_FLOAT_EQ(popups.displays()[1].mover.x, 0.0f);
  EXPECT_FLOAT_EQ(popups.displays()[2].mover.x, 140.0f);
  h.Frames(40);  // 0.67 s: fading
  EXPECT_LT(popups.displays()[0].alpha, 1.0f);
  EXPECT_GT(popups.displays()[0].mover.y, ItemsObtainedDisplayer::START_Y_POS);
  // After 80 frames, about 1.33 seconds, the pop-ups are gone and no longer count as shown.
  h.Frames(40);
  EXPECT_EQ(popups.shownCount(), 0);

  // Showing the finds also enters them in the run. Equal items merge, so 3 × 5 gold gives 15, and
  // the result goes gold, card, torch, the reverse of the order in which they were found.
  const auto sorted = ItemsCollectedDisplay::SortedItems(run().itemsCollectedThisRun());
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].objectName(), "Gold");
  EXPECT_EQ(sorted[0].amount(), 15);
  EXPECT_EQ(sorted[1].objectName(), "CommonCard");
  EXPECT_EQ(sorted[2].objectName(), "Torch");
}

TEST_F(MazeRunTest, MazeSettingsKeepTheLastVolumeAndClampTheCamera) {
  // The settings display works on its own in the harness's scene; no maze has to be loaded.
  engine::GameObject* object = h.scene().CreateGameObject("Settings");
  auto* display = object->AddComponent<MictlanSettingsDisplay>();
  SettingsData& settings = SaveMaster::settingsData();
  display->SetMusicVolume(0.6f);
  display->SetMusicVolume(0.0f);  // the slider at the bottom switches music off
  EXPECT_FALSE(settings.enableMusic());
  EXPECT_FLOAT_EQ(settings.GetMusicVolume(), 0.0f);
  // Switching music back on restores 0.6, the last volume before the slider reached the bottom.
  // Had the 0 been stored over it, music would come back silent.
  display->EnableMusic(true);
  EXPECT_FLOAT_EQ(settings.GetMusicVolume(), 0.6f);
  // A value just above 0 already counts as off, so the slider need not hit the bottom exactly.
  display->SetSoundVolume(0.005f);
  EXPECT_FALSE(settings.enableSound());
  // 1.0 is below the allowed range and is raised to the minimum, while 7.5 lies inside it and is
  // kept as given.
  display->SetCamDistance(1.0f);
  EXPECT_FLOAT_EQ(settings.mictlanCamDistance(), MictlanSettingsDisplay::MIN_CAM_DISTANCE);
  display->SetCamDistance(7.5f);
  EXPECT_FLOAT_EQ(settings.mictlanCamDistance(), 7.5f);
}

}  // namespace
}  // namespace vestrel
