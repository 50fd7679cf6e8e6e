// What the drawn board adds to a frame of a battle, without the drawing itself: the battle built
// as the battle scene builds it, at the player's first turn, stepped frame by frame on the stepped
// clock, once without and once with the board view (its faces drawn again only where the battle's
// events and notices say, its motions moved by the battle's one animator).
//   build/release/bin/BoardViewBench
#include <benchmark/benchmark.h>

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "game/app/ComputerBattle.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/SOLibrary.h"
#include "game/scenes/BattleBoardView.h"
#include "game/ui/general/InputBlocker.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// Enough for the opening draws and the turn banner.
constexpr int SETTLE_FRAMES = 600;

struct Battle {
  engine::TestClock clock;
  engine::Resources resources{VESTREL_ASSETS_DIR};
  engine::Engine engine{clock, resources};
  vestrel::BattleSceneBuilder::Battle parts;
  bool ready = false;

  explicit Battle(bool withBoard) {
    engine::Log::Init(spdlog::level::err);
    vestrel::SOLibrary::Reset();
    vestrel::CombatSettings::ResetStatics();
    vestrel::CardController::ResetStatics();
    std::string error;
    if (!vestrel::SOLibrary::Initialize(resources) ||
        !vestrel::ComputerBattle::Prepare(vestrel::ComputerBattle::SetUp::Default, &error)) {
      return;
    }
    vestrel::CombatSettings::SetPlayerStartsTurn(true);
    engine::Scene& scene = engine.scenes().activeScene();
    parts = vestrel::BattleSceneBuilder::Build(scene, [] { return false; });
    if (withBoard) scene.CreateUIObject("Board")->AddComponent<vestrel::BattleBoardView>()->Build(parts, {});
    for (int i = 0; i < SETTLE_FRAMES; ++i) Step();
    ready = parts.player->turnActive() && !parts.inputBlocker->blockingActive();
  }
  ~Battle() {
    vestrel::CombatSettings::ResetStatics();
    vestrel::CardController::ResetStatics();
    vestrel::SOLibrary::Reset();
  }
  void Step() {
    clock.Advance(FRAME);
    engine.Tick();
  }
};

void BM_BattleFrame(benchmark::State& state) {
  Battle battle(state.range(0) != 0);
  if (!battle.ready) {
    state.SkipWithError("the battle did not reach the player's turn");
    return;
  }
  for (auto _ : state) battle.Step();
  state.SetLabel(state.range(0) != 0 ? "with the drawn board" : "battle only");
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
