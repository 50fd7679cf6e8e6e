#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/support/ShellFixture.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/mictlan/ItemsObtainedDisplayer.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MictlanManager.h"
#include "game/mictlan/Pawn.h"
#include "game/mictlan/TransitionDisplayer.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/scenes/MictlanScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/utilities/RandomSource.h"
#include "tests/sdl/OffscreenSceneTest.h"

namespace {

// The maze scene on the software renderer: a run entered, its transition, a lit floor, a find's
// pop-up and the return from a won battle.
class MazeSceneScreenshot : public vestrel::test::OffscreenSceneTest {
protected:
  void SetUp() override {
    vestrel::LevelManager::ResetStatics();
    vestrel::CombatSettings::ResetStatics();
    vestrel::SaveMaster::Reset();
    vestrel::RecordsStartUp::Install();
    ASSERT_TRUE(vestrel::SOLibrary::Initialize(h.resources));
    vestrel::SaveMaster::mictlanData().Initialize(1);
    vestrel::LocalisationSystem::SetResources(h.resources);
    vestrel::LocalisationSystem::Init();
    StartRendering();
    if (HasFatalFailure()) return;
    services = vestrel::AppServices{&audio, clips.get(), &input, {}};
    vestrel::RegisterShellScenes(h.scenes(), services);
  }
  void TearDown() override {
    OffscreenSceneTest::TearDown();
    vestrel::test::ResetShellStatics();
    vestrel::SOLibrary::Reset();
  }
  template <class T>
  T* Find() {
    return h.scenes().FindObjectOfType<T>();
  }

  // The floors repeat from run to run, so one run's pictures can be held against another's.
  vestrel::RandomSource random{20261230u};
  vestrel::RandomSource::ScopedShared seeded{random};
  vestrel::AppServices services;
};

TEST_F(MazeSceneScreenshot, TransitionLitFloorFindAndBattleReturn) {
  using vestrel::MazeTile;
  ASSERT_TRUE(h.LoadSceneNow("Mictlan"));
  auto* transition = Find<vestrel::TransitionDisplayer>();
  ASSERT_NE(transition, nullptr);
  h.Frames(50);  // the title fades in over the dark floor
  EXPECT_TRUE(transition->titleShown());
  Shot("maze-transition.png");
  ASSERT_TRUE(h.RunUntil([&] { return !transition->transitionBusy(); }, 5.0));
  h.Frames(5);
  Shot("maze-floor.png");

  // An item on the next open tile: the pawn walks there and the pop-up rises.
  auto* pawn = Find<vestrel::Pawn>();
  ASSERT_NE(pawn, nullptr);
  MazeTile& here = *pawn->currentMazeTile();
  vestrel::MazeGenerator& generator = *pawn->mazeGenerator();
  const auto [direction, next] =
      !here.rightWallPresent()  ? std::pair{vestrel::MovementDirection::Right, generator.At(here.x() + 1, here.y())}
      : !here.leftWallPresent() ? std::pair{vestrel::MovementDirection::Left, generator.At(here.x() - 1, here.y())}
      : !here.topWallPresent()  ? std::pair{vestrel::MovementDirection::Up, generator.At(here.x(), here.y() + 1)}
                                : std::pair{vestrel::MovementDirection::Down, generator.At(here.x(), here.y() - 1)};
  ASSERT_NE(next, nullptr);
  next->mazeTileData().SetItem(vestrel::ItemData("Gold", 12));
  next->mazeTileData().SetEnemy(std::nullopt);
  pawn->RequestMovement(direction);
  pawn->StopMovementRequest();
  ASSERT_TRUE(h.RunUntil([&] { return !pawn->isWalking(); }, 3.0));
  h.Frames(12);
  EXPECT_EQ(Find<vestrel::ItemsObtainedDisplayer>()->shownCount(), 1);
  Shot("maze-find-popup.png");

  // Back from a won battle: the rewards wait to be claimed.
  vestrel::MictlanData& run = vestrel::SaveMaster::mictlanData();
  run.SetVictoryAchieved(true);
  run.SetCombatRewards(true, false);
  ASSERT_TRUE(h.LoadSceneNow("Mictlan"));
  h.Frames(60);
  auto* rewards = h.scenes().FindObjectOfType<vestrel::RewardsDisplayer>(/*includeInactive=*/true);
  ASSERT_NE(rewards, nullptr);
  EXPECT_TRUE(rewards->isOpen());
  EXPECT_FALSE(rewards->shownRewards().empty());
  Shot("maze-battle-return.png");
}

// Not a limit, a figure: frame times of the maze scene on the software renderer while the pawn
// walks the floor (a turn at every stop, never back the way it came when it has another way).
TEST_F(MazeSceneScreenshot, FrameTimesWhileThePawnWalks) {
  ASSERT_TRUE(h.LoadSceneNow("Mictlan"));
  auto* transition = Find<vestrel::TransitionDisplayer>();
  ASSERT_TRUE(h.RunUntil([&] { return !transition->transitionBusy(); }, 5.0));
  auto* pawn = Find<vestrel::Pawn>();
  using D = vestrel::MovementDirection;
  D last = D::None;
  std::vector<double> times;
  int steps = 0;
  for (int frame = 0; frame < 900; ++frame) {
    // No battles on this walk: every opponent leaves the floor (a new floor brings new ones).
    vestrel::MazeGenerator& generator = *pawn->mazeGenerator();
    for (int x = 0; x < generator.width(); ++x) {
      for (int y = 0; y < generator.height(); ++y) {
        if (generator.At(x, y)->HasEnemy()) generator.At(x, y)->RemoveEnemy();
      }
    }
    if (!pawn->isWalking() && pawn->movementAllowed() && pawn->currentMazeTile() != nullptr) {
      const vestrel::MazeTile& t = *pawn->currentMazeTile();
      const D back = last == D::Right ? D::Left : last == D::Left ? D::Right : last == D::Up ? D::Down : D::Up;
      std::vector<D> open;
      if (!t.rightWallPresent()) open.push_back(D::Right);
      if (!t.topWallPresent()) open.push_back(D::Up);
      if (!t.leftWallPresent()) open.push_back(D::Left);
      if (!t.bottomWallPresent()) open.push_back(D::Down);
      std::vector<D> forward;
      std::copy_if(open.begin(), open.end(), std::back_inserter(forward), [&](D d) { return d != back; });
      const auto& choice = forward.empty() ? open : forward;
      if (!choice.empty()) {
        last = choice[static_cast<std::size_t>(frame) % choice.size()];
        pawn->StopMovementRequest();
        pawn->RequestMovement(last);
        pawn->StopMovementRequest();
        ++steps;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    h.Frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
  fmt::print("maze walk: {} frames, {} steps, frame ms p50 {:.2f} p95 {:.2f} max {:.2f}\n", times.size(), steps, at(0.5),
             at(0.95), times.back());
  EXPECT_GT(steps, 5);
}

}  // namespace
