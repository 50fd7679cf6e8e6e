// Loading "Home" from "Battlefield": the scene change's own work after the fade (building the home
// scene, the daily changes as it wakes, the components' starts) and the first frame laid out and
// drawn, on the shipped content and a player's save with pending battle rewards, so the rewards
// popup opens too. The 0.4 s fade itself is a fixed wait and is not counted.
//   build/release/bin/HomeLoadBench
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "engine/ui/UISystem.h"
#include "game/app/AppServices.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/ShellScenes.h"
#include "game/ui/GameModeSelector.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct App {
  engine::TestClock clock;
  engine::Resources resources{VESTREL_ASSETS_DIR};
  engine::Engine engine{clock, resources};
  engine::NullRenderer renderer{engine::Vector2{1080.0f, 2400.0f}};
  engine::Input input;
  engine::ScriptedInput script;
  engine::InputSystem inputSystem{input, script};
  engine::RenderSystem renderSystem{renderer};
  engine::TextureCache textures{renderer, resources};
  std::unique_ptr<engine::UISystem> ui;
  vestrel::AppServices services;

  App() {
    engine::Log::Init(spdlog::level::err);
    vestrel::SaveMaster::Reset();
    vestrel::RecordsStartUp::Install();
    vestrel::SOLibrary::Reset();
    vestrel::SOLibrary::Initialize(resources);
    engine.AddSystem(inputSystem);
    engine.AddSystem(renderSystem);
    ui = std::make_unique<engine::UISystem>(engine, renderer, &input, &textures);
    services.input = &input;
    vestrel::RegisterShellScenes(engine.scenes(), services);
  }
  ~App() {
    vestrel::RecordsStartUp::Uninstall();
    vestrel::SOLibrary::Reset();
    vestrel::SaveMaster::Reset();
  }
  void Step() {
    clock.Advance(FRAME);
    engine.Tick();
    renderer.EndFrame();
  }
  // Asks for the scene and steps until it is the active one and has been drawn once.
  void Load(const char* name) {
    auto op = engine.scenes().LoadSceneAsync(name);
    while (!op->isDone()) Step();
    Step();
  }
};

void BM_HomeFromBattlefield(benchmark::State& state) {
  App app;
  app.Load("Battlefield");
  for (auto _ : state) {
    state.PauseTiming();
    if (const vestrel::ItemSO* gold = vestrel::SOLibrary::gold()) {
      const vestrel::ItemData reward(*gold, 25);
      vestrel::SaveMaster::inventory().AddBattleRewards(std::vector<vestrel::ItemData>{reward});
    }
    state.ResumeTiming();
    app.Load("Home");
    state.PauseTiming();
    vestrel::SaveMaster::inventory().ClaimSavedRewards();
    app.Load("Battlefield");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HomeFromBattlefield)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first return home of a run: the map picture and every icon read from disk as well.
void BM_FirstHomeFromBattlefield(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<App>();
    app->Load("Battlefield");
    state.ResumeTiming();
    app->Load("Home");
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstHomeFromBattlefield)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
